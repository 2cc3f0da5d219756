// Mono's BinaryFormatter as the peer of the engine's reader and writer of the binary
// object-graph format. Built as Assembly-CSharp.exe so that its record classes carry the same
// library name as the game's.
//
//   mono Assembly-CSharp.exe write DIR      writes the sample files into DIR
//   mono Assembly-CSharp.exe dump FILE...   reads each file, prints it as canonical text
//   mono Assembly-CSharp.exe bench N        times N writes and N reads of the full record
//
// The samples follow the same formulas as the C++ tests (tests/unit/io/nrbf_samples.h).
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

[Serializable]
public struct SamplePoint {
  public int x;
  public string label;
}

// Every kind of record and primitive the format has, in one graph.
[Serializable]
public class FormatSample {
  public bool b; public byte u8; public sbyte s8; public char c; public short s16; public ushort u16;
  public int s32; public uint u32; public long s64; public ulong u64; public float f32; public double f64;
  public decimal dec; public TimeSpan span; public DateTime date;
  public string text; public string nothing; public object boxed; public object boxedText;
  public SamplePoint point; public object boxedPoint;
  public int[] ints; public string[] strings; public object[] objects; public char[] chars;
  public byte[] bytes; public double[] doubles; public decimal[] decimals;
  public int[,] grid; public int[][] jagged; public SamplePoint[] points; public LevelData[] levels;
  public Array offset;
  public FormatSample self; public FormatSample other;
  public List<int> numbers; public Dictionary<int, string> byNumber;
  public IComparable comparable; public IComparable[] comparables;
}

public static class Samples {
  // Equal strings are one object, as in the engine's graphs.
  static string S(string text) { return string.Intern(text); }

  public static List<string> LevelNames() {
    var names = new List<string>();
    for (int w = 1; w <= 5; ++w)
      for (int l = 1; l <= 8; ++l) names.Add(S("Level-" + w + "-" + l));
    for (int l = 1; l <= 7; ++l) names.Add(S("Level-0-" + l));
    names.Add(S("T-1"));
    return names;
  }

  public static string[] OverworldNames() {
    return new[] { "Overworld-1", "Overworld-2", "Overworld-3", "Overworld-4", "Overworld-5", "Overworld-S" };
  }

  public static LevelData Level(string name, int i) {
    var d = new LevelData();
    d.name = name;
    d.timeMax = 60 + i;
    d.timeNeeded = (i * 7 % 60) + 0.25f;
    d.points = i * 125.5f;
    d.bestPoints = d.points + 0.5f * (i % 3);
    d.followerAlive = 10 + i % 5;
    d.followerInGoal = d.followerAlive - i % 3;
    d.percentFinished = 12.5f * (i % 9);
    d.bestFollowerInGoal = d.followerInGoal;
    d.bestPercentFinished = d.percentFinished;
    d.firstTimeBeaten = i % 2 == 0;
    d.justBeaten = i % 3 == 0;
    return d;
  }

  public static OverworldData Overworld(string name, int k) {
    var o = new OverworldData();
    o.name = name;
    o.levelCount = 8;
    o.levelBeaten = Math.Min(8, k + 2);
    o.levelPercent = 12.5f * k;
    o.levelPoints = 1000.5f * k;
    o.followerAlive = 50 + k;
    o.followerInGoal = 40 + k;
    return o;
  }

  public static PlayData Full() {
    var p = new PlayData();
    var names = LevelNames();
    for (int i = 0; i < names.Count; ++i) p.levelDataDict.Add(names[i], Level(names[i], i));
    var worlds = OverworldNames();
    for (int k = 0; k < worlds.Length; ++k) p.overworldDataDict.Add(worlds[k], Overworld(worlds[k], k));
    p.addons.Add("extraLife", 3);
    p.addons.Add(S("Bonus-\u00C4rger"), -7);
    p.addons.Add(S("\u30DC\u30FC\u30CA\u30B9"), 42);
    p.addons.Add(S("emoji-\uD83D\uDE00"), int.MaxValue);
    p.addons.Add("", int.MinValue);
    p.currentOverworld = "Overworld-S";
    p.currentLevel = "Level-5-8";
    return p;
  }

  // Absent strings where the game has them too, and one of each record.
  public static PlayData Partial() {
    var p = new PlayData();
    var level = Level(null, 4);
    p.levelDataDict.Add("Level-1-1", level);
    p.overworldDataDict.Add("Overworld-1", Overworld("", 1));
    p.currentOverworld = "Overworld-1";
    return p;
  }

  public static SocialDataEntity Social() {
    var s = new SocialDataEntity();
    s.socialAutoLogin = true;
    s.achievementsSent.Add("achievement_w11_completed_100");
    s.achievementsSent.Add("achievement_training_completed");
    s.achievementsSent.Add(S("CgkI-\u00E9t\u00E9-\u2605"));
    s.achievementsSent.Add("achievement_100_rescued");
    s.achievementsSent.Add("achievement_special_world_unlocked");
    return s;
  }

  public static FormatSample Formats() {
    var f = new FormatSample();
    f.b = true; f.u8 = 255; f.s8 = -128; f.c = '\u00E9'; f.s16 = short.MinValue; f.u16 = ushort.MaxValue;
    f.s32 = int.MinValue; f.u32 = uint.MaxValue; f.s64 = long.MinValue; f.u64 = ulong.MaxValue;
    f.f32 = -0.0f; f.f64 = double.Epsilon; f.dec = -79228162514264337593543950335m;
    f.span = TimeSpan.FromTicks(-15000000); f.date = new DateTime(2020, 1, 2, 3, 4, 5, DateTimeKind.Utc);
    f.text = "text \"quoted\" \u00FC\u20AC\uD83D\uDE00"; f.nothing = null; f.boxed = 2.5; f.boxedText = f.text;
    f.point = new SamplePoint { x = 7, label = f.text };
    f.boxedPoint = new SamplePoint { x = -1, label = "boxed" };
    f.ints = new[] { 1, -2, 3 };
    f.strings = new[] { "a", null, null, "a", null };
    f.objects = new object[300];
    f.objects[0] = 1; f.objects[1] = "x"; f.objects[2] = null; f.objects[3] = new LevelData(); f.objects[4] = 'z';
    f.objects[299] = true;
    f.chars = "h\u00E9\u20AC\uD83D\uDE00".ToCharArray();
    f.bytes = new byte[] { 0, 1, 254, 255 };
    f.doubles = new[] { double.NaN, double.PositiveInfinity, -1e300 };
    f.decimals = new[] { 1.50m, 0m, -0.001m };
    f.grid = new int[2, 3] { { 1, 2, 3 }, { 4, 5, 6 } };
    f.jagged = new int[][] { new[] { 1 }, null, new[] { 2, 3 } };
    f.points = new SamplePoint[2]; f.points[1].label = "second";
    f.levels = new LevelData[] { null, Level("in array", 1) };
    f.offset = Array.CreateInstance(typeof(int), new[] { 2 }, new[] { 5 });
    f.offset.SetValue(9, 5);
    f.self = f;
    f.other = new FormatSample();
    f.other.other = f;
    f.numbers = new List<int> { 1, 2, 3, 4, 5 };
    f.byNumber = new Dictionary<int, string> { { 1, "one" }, { 2, null } };
    // Declared by an interface: the member's type info names the string's own class.
    f.comparable = "by interface";
    f.comparables = new IComparable[] { "s", null, f.text };
    return f;
  }
}

// Canonical text: fields in declaration order, collections in enumeration order, numbers in
// their round-trip form, strings escaped to ASCII; an object met again prints as @N.
public class Printer {
  readonly StringBuilder sb = new StringBuilder();
  readonly Dictionary<object, int> seen = new Dictionary<object, int>(new Identity());

  class Identity : IEqualityComparer<object> {
    public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
    public int GetHashCode(object o) { return System.Runtime.CompilerServices.RuntimeHelpers.GetHashCode(o); }
  }

  public static string Print(object o) {
    var p = new Printer();
    p.Value(o, 0);
    return p.sb.ToString();
  }

  static string Quote(string s) {
    var q = new StringBuilder("\"");
    foreach (char c in s) {
      if (c == '"' || c == '\\') q.Append('\\').Append(c);
      else if (c < 0x20 || c > 0x7E) q.AppendFormat("\\u{0:X4}", (int)c);
      else q.Append(c);
    }
    return q.Append('"').ToString();
  }

  void Line(int indent, string text) { sb.Append(' ', indent * 2).Append(text).Append('\n'); }

  void Value(object o, int indent) {
    if (o == null) { sb.Append("null\n"); return; }
    var inv = CultureInfo.InvariantCulture;
    if (o is string) { sb.Append(Quote((string)o)).Append('\n'); return; }
    if (o is float) { sb.Append(((float)o).ToString("R", inv)).Append("f\n"); return; }
    if (o is double) { sb.Append(((double)o).ToString("R", inv)).Append("d\n"); return; }
    if (o is char) { sb.AppendFormat("'\\u{0:X4}'\n", (int)(char)o); return; }
    if (o is bool) { sb.Append((bool)o ? "true\n" : "false\n"); return; }
    if (o is DateTime) { sb.Append("DateTime(").Append(((DateTime)o).Ticks).Append(",").Append(((DateTime)o).Kind).Append(")\n"); return; }
    if (o is TimeSpan) { sb.Append("TimeSpan(").Append(((TimeSpan)o).Ticks).Append(")\n"); return; }
    Type t = o.GetType();
    if (t.IsPrimitive || o is decimal) { sb.Append(t.Name).Append(' ').Append(Convert.ToString(o, inv)).Append('\n'); return; }
    if (!t.IsValueType) {
      int id;
      if (seen.TryGetValue(o, out id)) { sb.Append('@').Append(id).Append('\n'); return; }
      seen[o] = seen.Count + 1;
    }
    if (o is IDictionary) {
      var d = (IDictionary)o;
      sb.Append(t.Name).Append(" {\n");
      foreach (DictionaryEntry e in d) {
        sb.Append(' ', indent * 2 + 2).Append(Quote(Convert.ToString(e.Key, inv))).Append(" => ");
        Value(e.Value, indent + 1);
      }
      Line(indent, "}");
      return;
    }
    if (o is Array || o is IList) {
      var items = (IEnumerable)o;
      sb.Append(t.Name);
      var a = o as Array;
      if (a != null) for (int r = 0; r < a.Rank; ++r) sb.Append(' ').Append(a.GetLowerBound(r)).Append(':').Append(a.GetLength(r));
      sb.Append(" [\n");
      foreach (var item in items) { sb.Append(' ', indent * 2 + 2); Value(item, indent + 1); }
      Line(indent, "]");
      return;
    }
    sb.Append(t.Name).Append(" {\n");
    var fields = t.GetFields(BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance);
    Array.Sort(fields, (x, y) => x.MetadataToken.CompareTo(y.MetadataToken));
    foreach (var f in fields) {
      sb.Append(' ', indent * 2 + 2).Append(f.Name).Append(" = ");
      Value(f.GetValue(o), indent + 1);
    }
    Line(indent, "}");
  }
}

public static class Program {
  static void Write(string path, object graph) {
    using (var s = File.Create(path)) new BinaryFormatter().Serialize(s, graph);
  }

  static object Read(string path) {
    using (var s = File.OpenRead(path)) return new BinaryFormatter().Deserialize(s);
  }

  static int Bench(int n) {
    var full = Samples.Full();
    var f = new BinaryFormatter();
    byte[] bytes = null;
    for (int i = 0; i < 50; ++i) { var m = new MemoryStream(); f.Serialize(m, full); bytes = m.ToArray(); f.Deserialize(new MemoryStream(bytes)); }
    var watch = Stopwatch.StartNew();
    for (int i = 0; i < n; ++i) { var m = new MemoryStream(); f.Serialize(m, full); }
    double write = watch.Elapsed.TotalMilliseconds * 1000.0 / n;
    watch.Restart();
    for (int i = 0; i < n; ++i) f.Deserialize(new MemoryStream(bytes));
    double read = watch.Elapsed.TotalMilliseconds * 1000.0 / n;
    Console.WriteLine("bytes {0} write_us {1:F1} read_us {2:F1}", bytes.Length, write, read);
    return 0;
  }

  public static int Main(string[] args) {
    if (args.Length >= 2 && args[0] == "write") {
      string dir = args[1];
      Directory.CreateDirectory(dir);
      Write(Path.Combine(dir, "fresh.dat"), new PlayData());
      Write(Path.Combine(dir, "full.dat"), Samples.Full());
      Write(Path.Combine(dir, "partial.dat"), Samples.Partial());
      Write(Path.Combine(dir, "social.dat"), Samples.Social());
      Write(Path.Combine(dir, "social-empty.dat"), new SocialDataEntity());
      Write(Path.Combine(dir, "formats.dat"), Samples.Formats());
      return 0;
    }
    if (args.Length >= 2 && args[0] == "dump") {
      for (int i = 1; i < args.Length; ++i) {
        Console.Write("== " + Path.GetFileName(args[i]) + "\n");
        try { Console.Write(Printer.Print(Read(args[i]))); }
        catch (Exception e) { Console.Write("ERROR " + e.GetType().Name + ": " + e.Message + "\n"); }
      }
      return 0;
    }
    if (args.Length >= 2 && args[0] == "bench") return Bench(int.Parse(args[1]));
    Console.Error.WriteLine("usage: write DIR | dump FILE... | bench N");
    return 2;
  }
}
