// Mono's BinaryFormatter as the other side of the game's save files. Built as
// Assembly-CSharp.exe, so that its record classes carry the library name the game's do.
//
//   mono Assembly-CSharp.exe write DIR      writes the sample saves (and a social data file)
//   mono Assembly-CSharp.exe dump FILE...   reads each file and prints it as text
//   mono Assembly-CSharp.exe bench N        times N saves and N loads of the full record
//
// The samples follow the same formulas as tests/unit/core/save_samples.h.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class LevelData {
  public string name;
  public float timeMax;
  public float timeNeeded;
  public float points;
  public float bestPoints;
  public int followerAlive;
  public int followerInGoal;
  public float percentFinished;
  public int bestFollowerInGoal;
  public float bestPercentFinished;
  public bool firstTimeBeaten;
  public bool justBeaten;
}

[Serializable]
public class OverworldData {
  public string name;
  public int levelCount;
  public int levelBeaten;
  public float levelPercent;
  public float levelPoints;
  public int followerAlive;
  public int followerInGoal;
}

[Serializable]
public class PlayData {
  public Dictionary<string, LevelData> levelDataDict = new Dictionary<string, LevelData>();
  public Dictionary<string, OverworldData> overworldDataDict = new Dictionary<string, OverworldData>();
  public Dictionary<string, int> addons = new Dictionary<string, int>();
  public string currentOverworld;
  public string currentLevel;
}

[Serializable]
public class SocialDataEntity {
  public bool socialAutoLogin;
  public List<string> achievementsSent = new List<string>();
}

public static class Samples {
  // Equal strings are one string in the game's files, as interned strings are here.
  static string S(string text) { return text == null ? null : string.Intern(text); }

  public static List<string> LevelNames() {
    var names = new List<string>();
    for (int w = 1; w <= 5; ++w)
      for (int l = 1; l <= 8; ++l) names.Add(S("Level-" + w + "-" + l));
    for (int l = 1; l <= 7; ++l) names.Add(S("Level-0-" + l));
    names.Add(S("T-1"));
    return names;
  }

  public static readonly string[] OverworldNames = {
    "Overworld-1", "Overworld-2", "Overworld-3", "Overworld-4", "Overworld-5", "Overworld-S" };

  public static LevelData Level(string name, int i) {
    var d = new LevelData();
    d.name = S(name);
    d.timeMax = 500;
    d.timeNeeded = 30.5f + i * 1.25f;
    d.followerAlive = 12 + i % 7;
    d.followerInGoal = d.followerAlive - i % 4;
    d.percentFinished = 100.0f * d.followerInGoal / d.followerAlive;
    d.points = d.followerInGoal * 100.0f + 0.1f * i;
    d.bestPoints = d.points + (i % 3) * 50.0f;
    d.bestFollowerInGoal = d.followerInGoal + i % 2;
    d.bestPercentFinished = d.percentFinished;
    d.firstTimeBeaten = i % 5 == 0;
    d.justBeaten = i % 6 == 1;
    return d;
  }

  public static OverworldData Overworld(string name, int k) {
    var o = new OverworldData();
    o.name = S(name);
    o.levelCount = 8;
    o.levelBeaten = 8 - k % 3;
    o.levelPercent = 87.5f - k * 2.5f;
    o.levelPoints = 9100.75f + k * 333.25f;
    o.followerAlive = 120 + k;
    o.followerInGoal = 100 + 2 * k;
    return o;
  }

  public static PlayData Full() {
    var p = new PlayData();
    var levels = LevelNames();
    for (int i = 0; i < levels.Count; ++i) p.levelDataDict.Add(levels[i], Level(levels[i], i));
    for (int k = 0; k < OverworldNames.Length; ++k)
      p.overworldDataDict.Add(OverworldNames[k], Overworld(OverworldNames[k], k));
    p.addons.Add("glow", 1);
    p.addons.Add("speeder", 250);
    p.addons.Add("night", -3);
    p.currentOverworld = "Overworld-S";
    p.currentLevel = "Level-5-8";
    return p;
  }

  public static PlayData Absent() {
    var p = new PlayData();
    p.levelDataDict.Add("Level-1-1", Level(null, 3));
    p.levelDataDict.Add("Level-1-2", null);
    p.overworldDataDict.Add("Overworld-1", Overworld(null, 1));
    return p;
  }

  public static PlayData NonAscii() {
    var p = new PlayData();
    string[] levels = { S("Niveau-\u00E9t\u00E9-1"), S("\u30EC\u30D9\u30EB-2"), S("Level-\uD83C\uDF1F") };
    for (int i = 0; i < 3; ++i) p.levelDataDict.Add(levels[i], Level(levels[i], i));
    string world = S("\u00DCberwelt-1");
    p.overworldDataDict.Add(world, Overworld(world, 2));
    p.addons.Add(S("Gl\u00FChw\u00FCrmchen"), 7);
    p.addons.Add("", 0);
    p.currentOverworld = world;
    p.currentLevel = levels[1];
    return p;
  }

  public static SocialDataEntity Social() {
    var s = new SocialDataEntity();
    s.socialAutoLogin = true;
    s.achievementsSent.Add("achievement_world_1_completed");
    s.achievementsSent.Add(S("r\u00E9ussite-\u2605"));
    s.achievementsSent.Add("achievement_100_rescued");
    return s;
  }
}

// Fields in declaration order, maps and lists in enumeration order, floats in their
// round-trip form, strings escaped to ASCII.
public static class Printer {
  static string Quote(string s) {
    if (s == null) return "null";
    var q = new StringBuilder("\"");
    foreach (char c in s) {
      if (c == '"' || c == '\\') q.Append('\\').Append(c);
      else if (c < 0x20 || c > 0x7E) q.AppendFormat("\\u{0:X4}", (int)c);
      else q.Append(c);
    }
    return q.Append('"').ToString();
  }

  public static void Print(StringBuilder sb, object o, int indent) {
    var inv = CultureInfo.InvariantCulture;
    if (o == null) { sb.Append("null\n"); return; }
    if (o is string) { sb.Append(Quote((string)o)).Append('\n'); return; }
    if (o is float) { sb.Append(((float)o).ToString("R", inv)).Append('\n'); return; }
    if (o is bool || o is int) { sb.Append(Convert.ToString(o, inv).ToLowerInvariant()).Append('\n'); return; }
    Type t = o.GetType();
    string pad = new string(' ', indent * 2 + 2);
    if (o is IDictionary) {
      sb.Append("{\n");
      foreach (DictionaryEntry e in (IDictionary)o) {
        sb.Append(pad).Append(Quote((string)e.Key)).Append(": ");
        Print(sb, e.Value, indent + 1);
      }
      sb.Append(new string(' ', indent * 2)).Append("}\n");
      return;
    }
    if (o is IList) {
      sb.Append("[\n");
      foreach (var item in (IList)o) { sb.Append(pad); Print(sb, item, indent + 1); }
      sb.Append(new string(' ', indent * 2)).Append("]\n");
      return;
    }
    sb.Append(t.Name).Append(" {\n");
    var fields = t.GetFields(BindingFlags.Public | BindingFlags.Instance);
    Array.Sort(fields, (x, y) => x.MetadataToken.CompareTo(y.MetadataToken));
    foreach (var f in fields) {
      sb.Append(pad).Append(f.Name).Append(" = ");
      Print(sb, f.GetValue(o), indent + 1);
    }
    sb.Append(new string(' ', indent * 2)).Append("}\n");
  }
}

public static class Program {
  static void Write(string path, object graph) {
    using (var s = File.Create(path)) new BinaryFormatter().Serialize(s, graph);
  }

  static int Bench(int n) {
    var full = Samples.Full();
    var f = new BinaryFormatter();
    byte[] bytes = null;
    for (int i = 0; i < 200; ++i) {  // warm up the JIT and the formatter's caches
      var m = new MemoryStream();
      f.Serialize(m, full);
      bytes = m.ToArray();
      f.Deserialize(new MemoryStream(bytes));
    }
    var watch = Stopwatch.StartNew();
    for (int i = 0; i < n; ++i) f.Serialize(new MemoryStream(), full);
    double save = watch.Elapsed.TotalMilliseconds * 1000.0 / n;
    watch.Restart();
    for (int i = 0; i < n; ++i) f.Deserialize(new MemoryStream(bytes));
    double load = watch.Elapsed.TotalMilliseconds * 1000.0 / n;
    Console.WriteLine(string.Format(CultureInfo.InvariantCulture,
        "bytes {0} save_us {1:F2} load_us {2:F2}", bytes.Length, save, load));
    return 0;
  }

  public static int Main(string[] args) {
    if (args.Length == 2 && args[0] == "write") {
      Directory.CreateDirectory(args[1]);
      Write(Path.Combine(args[1], "fresh.dat"), new PlayData());
      Write(Path.Combine(args[1], "full.dat"), Samples.Full());
      Write(Path.Combine(args[1], "absent.dat"), Samples.Absent());
      Write(Path.Combine(args[1], "nonascii.dat"), Samples.NonAscii());
      Write(Path.Combine(args[1], "social.dat"), Samples.Social());
      return 0;
    }
    if (args.Length >= 2 && args[0] == "dump") {
      var sb = new StringBuilder();
      for (int i = 1; i < args.Length; ++i) {
        sb.Append("== ").Append(Path.GetFileName(args[i])).Append('\n');
        try {
          using (var s = File.OpenRead(args[i])) Printer.Print(sb, new BinaryFormatter().Deserialize(s), 0);
        } catch (Exception e) {
          sb.Append("ERROR ").Append(e.GetType().Name).Append(": ").Append(e.Message).Append('\n');
        }
      }
      Console.Write(sb.ToString());
      return 0;
    }
    if (args.Length == 2 && args[0] == "bench") return Bench(int.Parse(args[1]));
    Console.Error.WriteLine("usage: write DIR | dump FILE... | bench N");
    return 2;
  }
}
