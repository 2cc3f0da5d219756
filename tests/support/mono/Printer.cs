// Canonical text of a graph, so that two files compare as the runtime reads them: fields in
// declaration order, collections in enumeration order, numbers in their round-trip form,
// strings escaped to ASCII; an object met again prints as @N.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Reflection;
using System.Text;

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
