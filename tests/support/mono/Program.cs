// Mono's BinaryFormatter as the other side of the engine's binary object-graph format and of
// the game's save files. Built from this folder as Assembly-CSharp.exe, so that its record
// classes carry the library name the game's do.
//
//   mono Assembly-CSharp.exe write DIR      writes every sample file into DIR
//   mono Assembly-CSharp.exe dump FILE...   reads each file and prints it as canonical text
//   mono Assembly-CSharp.exe bench N        times N saves and N loads of the full record
using System;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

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
      string dir = args[1];
      Directory.CreateDirectory(dir);
      Write(Path.Combine(dir, "fresh.dat"), new PlayData());
      Write(Path.Combine(dir, "full.dat"), Samples.Full());
      Write(Path.Combine(dir, "partial.dat"), Samples.Partial());
      Write(Path.Combine(dir, "absent.dat"), Samples.Absent());
      Write(Path.Combine(dir, "nonascii.dat"), Samples.NonAscii());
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
    if (args.Length == 2 && args[0] == "bench") return Bench(int.Parse(args[1]));
    Console.Error.WriteLine("usage: write DIR | dump FILE... | bench N");
    return 2;
  }
}
