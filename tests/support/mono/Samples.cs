// The sample files the peer writes, made by the same formulas as the C++ tests make them
// (tests/support/save_samples.h), so that both sides can compare field for field.
using System;
using System.Collections.Generic;

public static class Samples {
  // Equal strings are one string in the engine's files, as interned strings are here.
  static string S(string text) { return text == null ? null : string.Intern(text); }

  // Every level of every world, then the training levels and the tutorial.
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
    o.name = S(name);
    o.levelCount = 8;
    o.levelBeaten = Math.Min(8, k + 2);
    o.levelPercent = 12.5f * k;
    o.levelPoints = 1000.5f * k;
    o.followerAlive = 50 + k;
    o.followerInGoal = 40 + k;
    return o;
  }

  // Every level of every world, six overworlds, addons with non-ASCII and empty names and the
  // extremes of their values.
  public static PlayData Full() {
    var p = new PlayData();
    var names = LevelNames();
    for (int i = 0; i < names.Count; ++i) p.levelDataDict.Add(names[i], Level(names[i], i));
    for (int k = 0; k < OverworldNames.Length; ++k)
      p.overworldDataDict.Add(OverworldNames[k], Overworld(OverworldNames[k], k));
    p.addons.Add("extraLife", 3);
    p.addons.Add(S("Bonus-\u00C4rger"), -7);
    p.addons.Add(S("\u30DC\u30FC\u30CA\u30B9"), 42);
    p.addons.Add(S("emoji-\uD83D\uDE00"), int.MaxValue);
    p.addons.Add("", int.MinValue);
    p.currentOverworld = "Overworld-S";
    p.currentLevel = "Level-5-8";
    return p;
  }

  // One of each record, a level without a name and an overworld with an empty one.
  public static PlayData Partial() {
    var p = new PlayData();
    p.levelDataDict.Add("Level-1-1", Level(null, 4));
    p.overworldDataDict.Add("Overworld-1", Overworld("", 1));
    p.currentOverworld = "Overworld-1";
    return p;
  }

  // Absent strings wherever the records have strings, and an absent record.
  public static PlayData Absent() {
    var p = new PlayData();
    p.levelDataDict.Add("Level-1-1", Level(null, 3));
    p.levelDataDict.Add("Level-1-2", null);
    p.overworldDataDict.Add("Overworld-1", Overworld(null, 1));
    return p;
  }

  // Non-ASCII names in every place a name goes, one beyond the basic multilingual plane.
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
