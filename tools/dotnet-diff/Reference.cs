// Reads the generated cases (one per line, fields separated by tabs) and prints what the .NET
// runtime makes of each, one line per case, in the same order.
using System;
using System.Globalization;
using System.IO;
using System.Text;
using System.Threading;

static class Reference
{
    static readonly CultureInfo Invariant = CultureInfo.InvariantCulture;

    static object Value(string type, string text)
    {
        switch (type)
        {
            case "i32": return int.Parse(text, Invariant);
            case "i64": return long.Parse(text, Invariant);
            case "u64": return ulong.Parse(text, Invariant);
            case "f64": return BitConverter.Int64BitsToDouble(long.Parse(text, NumberStyles.HexNumber, Invariant));
            case "f32": return BitConverter.ToSingle(BitConverter.GetBytes(int.Parse(text, NumberStyles.HexNumber, Invariant)), 0);
            case "str": return text;
            default: throw new ArgumentException("unknown type " + type);
        }
    }

    static DateTime Date(string text)
    {
        // year month day hour minute second ticks-within-second kind
        var f = text.Split(' ');
        var kind = f[7] == "U" ? DateTimeKind.Utc : f[7] == "L" ? DateTimeKind.Local : DateTimeKind.Unspecified;
        return new DateTime(int.Parse(f[0]), int.Parse(f[1]), int.Parse(f[2]), int.Parse(f[3]), int.Parse(f[4]),
            int.Parse(f[5]), kind).AddTicks(long.Parse(f[6]));
    }

    static string Unescape(string text)
    {
        var out_ = new StringBuilder();
        for (int i = 0; i < text.Length; i++)
        {
            if (text[i] == '\\' && i + 1 < text.Length)
            {
                char next = text[++i];
                out_.Append(next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next);
            }
            else
                out_.Append(text[i]);
        }
        return out_.ToString();
    }
    static string Escape(string text) { return text.Replace("\\", "\\\\").Replace("\t", "\\t").Replace("\n", "\\n").Replace("\r", "\\r"); }

    static string Run(string[] c)
    {
        switch (c[0])
        {
            case "num": // type value format
                try { return ((IFormattable)Value(c[1], c[2])).ToString(Unescape(c[3]), Invariant); }
                catch (FormatException) { return "<error>"; }
            case "compose": // type value composite-format
                try { return string.Format(Invariant, Unescape(c[3]), Value(c[1], c[2])); }
                catch (FormatException) { return Unescape(c[3]); }
            case "date": // fields format
                try { return Date(c[1]).ToString(Unescape(c[2]), Invariant); }
                catch (FormatException) { return "<error>"; }
            case "parsedate": // text format
            {
                DateTime value;
                try
                {
                    if (!DateTime.TryParseExact(Unescape(c[1]), Unescape(c[2]), Invariant, DateTimeStyles.None, out value))
                        return "<error>";
                }
                catch (FormatException) { return "<error>"; }
                return value.ToString("yyyy-MM-dd HH:mm:ss.fffffff", Invariant);
            }
            case "int":
            {
                int value;
                return int.TryParse(Unescape(c[1]), NumberStyles.Integer, Invariant, out value) ? value.ToString(Invariant) : "<error>";
            }
            case "float":
            {
                float value;
                if (!float.TryParse(Unescape(c[1]), NumberStyles.Float, Invariant, out value))
                    return "<error>";
                if (float.IsNaN(value))
                    return "nan";
                return BitConverter.ToInt32(BitConverter.GetBytes(value), 0).ToString("x8");
            }
            case "base64":
                try { return BitConverter.ToString(Convert.FromBase64String(Unescape(c[1]))).Replace("-", "").ToLowerInvariant(); }
                catch (FormatException) { return "<error>"; }
            default:
                return "<unknown case>";
        }
    }

    static void Main()
    {
        Thread.CurrentThread.CurrentCulture = Invariant;
        var output = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
        var input = new StreamReader(Console.OpenStandardInput(), new UTF8Encoding(false));
        string line;
        while ((line = input.ReadLine()) != null)
            output.WriteLine(Escape(Run(line.Split('\t'))));
        output.Flush();
    }
}
