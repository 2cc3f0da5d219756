// Every kind of record and primitive the format has, in one graph: what the engine's reader and
// writer must handle beyond the game's own records.
using System;
using System.Collections.Generic;

[Serializable]
public struct SamplePoint {
  public int x;
  public string label;
}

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
