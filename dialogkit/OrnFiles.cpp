#include "dialogkit/OrnFiles.h"

#include "platform/Files.h"

#include <algorithm>
#include <cstring>

void WriteOrn(TBinaryWriter& w, const ROrn& o)
{
    w.WriteF64(o.Xmax);  // 0
    w.WriteF64(o.Xmin);  // 8
    w.WriteF64(o.Ymax);  // 16
    w.WriteF64(o.Ymin);  // 24
    w.WriteF64(o.c1);    // 32
    w.WriteF64(o.c2);    // 40
    w.WriteF64(o.L0);    // 48
    w.WriteF64(o.Xc);    // 56
    w.WriteF64(o.Yc);    // 64
    w.WriteF64(o.a);     // 72
    w.WriteF64(o.b);     // 80
    w.WriteF64(o.S);     // 88
    w.WriteU8(o.Kind);   // 96
    w.WriteU8(o.Units);  // 97
    w.WriteBytes(std::string_view(reinterpret_cast<const char*>(o.Reserved1.data()), o.Reserved1.size())); // 98
    w.WriteF64(o.kx);    // 100
    w.WriteF64(o.ky);    // 108
    w.WriteBytes(std::string_view(reinterpret_cast<const char*>(o.Reserved2.data()), o.Reserved2.size())); // 116
    w.WriteF64(o.SizeMark); // 124
}

ROrn ReadOrn(TBinaryReader& r)
{
    r.Need(kROrnSize, "запись ориентирования обрывается");
    ROrn o;
    o.Xmax = r.ReadF64();
    o.Xmin = r.ReadF64();
    o.Ymax = r.ReadF64();
    o.Ymin = r.ReadF64();
    o.c1 = r.ReadF64();
    o.c2 = r.ReadF64();
    o.L0 = r.ReadF64();
    o.Xc = r.ReadF64();
    o.Yc = r.ReadF64();
    o.a = r.ReadF64();
    o.b = r.ReadF64();
    o.S = r.ReadF64();
    o.Kind = r.ReadU8();
    o.Units = r.ReadU8();
    std::string_view res1 = r.ReadBytes(o.Reserved1.size());
    std::memcpy(o.Reserved1.data(), res1.data(), std::min(res1.size(), o.Reserved1.size()));
    o.kx = r.ReadF64();
    o.ky = r.ReadF64();
    std::string_view res2 = r.ReadBytes(o.Reserved2.size());
    std::memcpy(o.Reserved2.data(), res2.data(), std::min(res2.size(), o.Reserved2.size()));
    o.SizeMark = r.ReadF64();
    return o;
}

std::string OrnBytes(const ROrn& orn)
{
    TBinaryWriter w;
    w.Reserve(kROrnSize);
    WriteOrn(w, orn);
    return w.Bytes();
}

ROrn OrnFromBytes(std::string_view bytes, const std::string& fileName)
{
    TBinaryReader r(bytes, fileName);
    if (bytes.size() != static_cast<size_t>(kROrnSize))
        throw EReadError(fileName,
                         "Ошибка в файле " + fileName + ": длина " + std::to_string(bytes.size())
                             + " байт, а запись ориентирования занимает " + std::to_string(kROrnSize),
                         static_cast<int64_t>(bytes.size() < static_cast<size_t>(kROrnSize) ? bytes.size() : kROrnSize));
    return ReadOrn(r);
}

ROrn ReadOrnFile(const std::string& path)
{
    const std::string bytes = ReadWholeFile(path);
    return OrnFromBytes(bytes, path);
}

void WriteOrnFile(const std::string& path, const ROrn& orn)
{
    AtomicWriteFile(path, OrnBytes(orn));
}

std::string PointFileBytes(const TDn& pts)
{
    TBinaryWriter w;
    w.Reserve(4 + 16 * pts.size());
    w.WriteI32(static_cast<int32_t>(pts.size()));
    for (const TXY& p : pts) {
        w.WriteF64(p.X);
        w.WriteF64(p.Y);
    }
    return w.Bytes();
}

TDn PointsFromBytes(std::string_view bytes, const std::string& fileName)
{
    TBinaryReader r(bytes, fileName);
    const int32_t n = r.ReadI32();
    if (n < 0) r.Fail("отрицательное число точек " + std::to_string(n));
    const uint64_t need = 16ull * static_cast<uint64_t>(n);
    if (need != r.Remaining())
        r.Fail("число точек " + std::to_string(n) + " не соответствует длине файла ("
               + std::to_string(bytes.size()) + " байт)");
    TDn pts(static_cast<size_t>(n));
    for (TXY& p : pts) {
        p.X = r.ReadF64();
        p.Y = r.ReadF64();
    }
    return pts;
}

TDn ReadOrtFile(const std::string& path)
{
    const std::string bytes = ReadWholeFile(path);
    return PointsFromBytes(bytes, path);
}

void WriteOrtFile(const std::string& path, const TDn& pts)
{
    AtomicWriteFile(path, PointFileBytes(pts));
}

TDn ReadDorFile(const std::string& path)
{
    const std::string bytes = ReadWholeFile(path);
    return PointsFromBytes(bytes, path);
}

void WriteDorFile(const std::string& path, const TDn& resid)
{
    AtomicWriteFile(path, PointFileBytes(resid));
}
