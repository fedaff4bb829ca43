// generate_sima: writes a large SIMA file shaped like real survey exports, or many small
// ones, for benchmarks. The same shape, seed and size always give the same bytes.
//
//   generate_sima [--shape SHAPE] OUTPUT SIZE_MIB [SEED]
//   generate_sima [--shape SHAPE] --files FOLDER COUNT SIZE_KIB   (files 00001.sim .., seeds 1 ..)
//
// SHAPE is one of kShapes' names, "classic" when not given. huge-line writes one line of
// SIZE_MIB, and huge-parcel one parcel of SIZE_MIB after a short coordinate section.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// How long point, comment and vendor lines are.
enum class Lengths { kClassic, kShort, kMixed, kLong };
// Parcel names: Shift-JIS, ASCII, or some of each and some empty.
enum class Names { kShiftJis, kMixed, kAscii };
// Points per parcel: 3 to 12, mostly few with now and then up to 10,000, or 1,000 to 10,000.
enum class Corners { kClassic, kMixed, kHuge };
// How often a point is listed twice in a row and a parcel ends with its first point again.
enum class Repeats { kClassic, kFew, kMixed, kMany };
// What the file holds: parcels after the coordinates, coordinates and routes only, one parcel
// of the whole size, or parcels with no line break but the last.
enum class Layout { kParcels, kNoParcels, kOneParcel, kOneLine };

struct Shape {
    const char* name;
    const char* lineBreak;
    Lengths lengths;
    Names names;
    Corners corners;
    Repeats repeats;
    Layout layout;
};

// "classic", the default, is the file of the first benchmarks: CR LF, Shift-JIS names, 3 to 12
// points per parcel, short lines. After "mixed", each shape changes one trait of "mixed".
const Shape kShapes[] = {
    {"classic", "\r\n", Lengths::kClassic, Names::kShiftJis, Corners::kClassic, Repeats::kClassic,
     Layout::kParcels},
    {"mixed", "\r\n", Lengths::kMixed, Names::kMixed, Corners::kMixed, Repeats::kMixed,
     Layout::kParcels},
    {"short-lines", "\r\n", Lengths::kShort, Names::kMixed, Corners::kMixed, Repeats::kMixed,
     Layout::kParcels},
    {"long-lines", "\r\n", Lengths::kLong, Names::kMixed, Corners::kMixed, Repeats::kMixed,
     Layout::kParcels},
    {"huge-parcels", "\r\n", Lengths::kMixed, Names::kMixed, Corners::kHuge, Repeats::kMixed,
     Layout::kParcels},
    {"few-duplicates", "\r\n", Lengths::kMixed, Names::kMixed, Corners::kMixed, Repeats::kFew,
     Layout::kParcels},
    {"many-duplicates", "\r\n", Lengths::kMixed, Names::kMixed, Corners::kMixed, Repeats::kMany,
     Layout::kParcels},
    {"lf-breaks", "\n", Lengths::kMixed, Names::kMixed, Corners::kMixed, Repeats::kMixed,
     Layout::kParcels},
    {"cr-breaks", "\r", Lengths::kMixed, Names::kMixed, Corners::kMixed, Repeats::kMixed,
     Layout::kParcels},
    {"ascii-names", "\r\n", Lengths::kMixed, Names::kAscii, Corners::kMixed, Repeats::kMixed,
     Layout::kParcels},
    {"no-parcels", "\r\n", Lengths::kMixed, Names::kMixed, Corners::kMixed, Repeats::kMixed,
     Layout::kNoParcels},
    {"huge-line", "", Lengths::kMixed, Names::kMixed, Corners::kMixed, Repeats::kMixed,
     Layout::kOneLine},
    {"huge-parcel", "\r\n", Lengths::kMixed, Names::kMixed, Corners::kMixed, Repeats::kMixed,
     Layout::kOneParcel},
};

const Shape* FindShape(const std::string& name) {
    for (const Shape& shape : kShapes)
        if (name == shape.name) return &shape;
    return nullptr;
}

// Shift-JIS (code page 932) pieces of names, among them second bytes 0x5C and 0x7C and a
// NEC special character.
const std::vector<std::string> kNameParts = {
    "\x95\x5C",  // 表
    "\x83\x5C",  // ソ
    "\x83\x7C",  // ポ
    "\x92\xAC",  // 町
    "\x87\x40",  // ①
    "\xBB\xDD",  // ｻﾝ (half-width)
    "\x92\x6E",  // 地
};

// Long names and vendor text, cut anywhere: ASCII and half-width katakana are one byte each.
const std::string kLongText =
    "KIJUNTEN-\xB7\xBC\xDE\xAD\xDD\xC3\xDD-BM12 NORTH GATE / \xBB\xDD\xCC\xDF\xD9 "
    "TOKYO-MINATO 3-4-5 PILE#0042 \xCB\xAE\xB3\xBA\xB3=12.345 OFFSET 0.250 CHECKED 2023-11-04 "
    "BY SURVEY TEAM B; REMARK: STONE MARKER, CONCRETE BASE, SOUTH-EAST CORNER OF LOT; "
    "\xB7\xAE\xB3\xB6\xB2 \xBB\xB8\xBE\xB2 ROUTE 7 KM 12+340 LEFT; SCALE 1/500; FILE VER 3.1; "
    "CONTROL NETWORK 4TH ORDER, ANGLE 89-59-58, DISTANCE 12.3456 M, NEXT REVIEW 2026;";

// Same input, same output, for choosing a point's look once for every line that names it.
std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    return x ^ (x >> 16);
}

class SimaGenerator {
public:
    SimaGenerator(std::FILE* out, const Shape& shape, std::uint32_t seed, long long target,
                  int points)
        : out_(out),
          shape_(shape),
          random_(seed),
          salt_(Mix(seed)),
          target_(target),
          points_(points) {}

    void Write() {
        Header();
        switch (shape_.layout) {
            case Layout::kNoParcels:
                CoordinateFile();
                break;
            case Layout::kOneParcel:
                Coordinates();
                OneParcel();
                break;
            case Layout::kParcels:
            case Layout::kOneLine:
                Coordinates();
                for (int parcel = 1; written_ < target_; ++parcel) {
                    Parcel(parcel);
                    Interlude();
                }
                break;
        }
        if (shape_.layout == Layout::kOneLine) Emit("\r\n");
    }

private:
    void Header() {
        Put("Z00,\xBB\xDD\xCC\xDF\xD9\xC3\xDE\xB0\xC0,");  // Z00,ｻﾝﾌﾟﾙﾃﾞｰﾀ,
        Put("G00,03," + Name(3) + ",");
    }

    void Coordinates() {
        Put("A00,");
        for (int i = 1; i <= points_; ++i) CoordinateLine(i);
        Put("A99,END");
        Put("Z00,\x8B\xE6\x89\xE6\x83\x66\x81\x5B\x83\x5E,,");  // Z00,区画データ,,
    }

    // A file of coordinates alone, with route blocks after them: B01 lines outside parcels.
    void CoordinateFile() {
        Put("A00,");
        for (int i = 1; written_ < target_ - target_ / 10; ++i) CoordinateLine(i);
        Put("A99,END");
        points_ = 1000;  // the routes go through the first points
        while (written_ < target_) RouteBlock();
    }

    void CoordinateLine(int point) {
        const char* format = shape_.lengths == Lengths::kLong ? "%14.3f,%14.3f," : "%.3f,%.3f,";
        char numbers[64];
        std::snprintf(numbers, sizeof numbers, format, -52000.0 + Uniform(0, 99999) / 100.0,
                      600.0 + Uniform(0, 99999) / 100.0);
        const std::string line = "A01," + PointFields(point) + "," + numbers + Height(point) + ",";
        Put(line);
        if (shape_.repeats == Repeats::kMany && Uniform(0, 9) == 0) Put(line);
    }

    // One parcel; its closing point repeats the first as the shape says, and now and then a
    // point is listed more than once in a row. Some parcels run into the next D00 without
    // their D99, as in public test data.
    void Parcel(int number) {
        Put("D00," + std::to_string(number) + "," + ParcelName(number) + ",1,");
        const int corners = CornerCount();
        const int start = Uniform(0, points_ - 1);
        const auto corner = [&](int i) { return PointLine((start + i * 7) % points_ + 1); };
        for (int i = 0; i < corners; ++i) Corner(corner(i));
        if (ClosesWithFirstPoint()) Put(corner(0));
        const bool open = shape_.repeats != Repeats::kClassic && shape_.repeats != Repeats::kFew &&
                          Uniform(0, 999) == 0;
        if (!open || written_ >= target_) Put("D99,");
    }

    // One parcel of the target's size, after what is already written.
    void OneParcel() {
        const long long start = written_;
        Put("D00,1," + ParcelName(1) + ",1,");
        const std::string first = PointLine(1);
        for (int i = 0; written_ - start < target_; ++i) Corner(PointLine(i * 7 % points_ + 1));
        Put(first);
        Put("D99,");
    }

    void Corner(const std::string& point) {
        Put(point);
        for (int i = RepeatCount(); i > 0; --i) Put(point);
    }

    // Between parcels, now and then: a comment, a vendor record or a route block.
    void Interlude() {
        if (shape_.lengths == Lengths::kClassic) return;
        const int percent = shape_.lengths == Lengths::kLong ? 10 : 3;
        const int choice = Uniform(0, 99);
        if (choice >= percent) return;
        if (choice % 3 == 0) Put("Z00," + Text(TextLength()) + ",");
        if (choice % 3 == 1) Put("X99," + Text(TextLength()));
        if (choice % 3 == 2) RouteBlock();
    }

    void RouteBlock() {
        Put("F00," + std::to_string(Uniform(1, 99)) + "," + Name(2) + ",");
        const int start = Uniform(0, points_ - 1);
        for (int i = Uniform(2, 20); i > 0; --i) Put(PointLine((start + i) % points_ + 1));
        Put("F99,");
    }

    int CornerCount() {
        int corners = 0;
        switch (shape_.corners) {
            case Corners::kClassic:
                return Uniform(3, 12);
            case Corners::kMixed: {
                const int choice = Uniform(0, 999);
                corners = choice < 949   ? Uniform(3, 12)
                          : choice < 999 ? Uniform(13, 100)
                                         : Uniform(100, Uniform(100, 10000));
                break;
            }
            case Corners::kHuge:
                corners = Uniform(1000, 10000);
                break;
        }
        // A small file stays near its size.
        return static_cast<int>(
            std::min<long long>(corners, std::max(3LL, (target_ - written_) / 12)));
    }

    int RepeatCount() {
        switch (shape_.repeats) {
            case Repeats::kClassic:
                return Uniform(0, 19) == 0 ? 1 : 0;
            case Repeats::kFew:
                return Uniform(0, 4999) == 0 ? 1 : 0;
            case Repeats::kMixed:
                return Uniform(0, 29) == 0 ? Uniform(1, 2) : 0;
            case Repeats::kMany:
                return Uniform(0, 2) == 0 ? Uniform(1, 5) : 0;
        }
        return 0;
    }

    bool ClosesWithFirstPoint() {
        switch (shape_.repeats) {
            case Repeats::kClassic:
            case Repeats::kMany:
                return true;
            case Repeats::kFew:
                return Uniform(0, 9) == 0;
            case Repeats::kMixed:
                return Uniform(0, 9) < 7;
        }
        return true;
    }

    std::string PointLine(int point) { return "B01," + PointFields(point) + ","; }

    // A point's number and name, spelled alike by every line that names the point, so that a
    // point listed twice is a repeated line.
    std::string PointFields(int point) const {
        const std::string number = std::to_string(point);
        const std::uint32_t look = Mix(static_cast<std::uint32_t>(point) ^ salt_);
        char padded[64];
        switch (shape_.lengths) {
            case Lengths::kClassic:
                return number + ",P" + number;
            case Lengths::kShort:
                return look % 2 ? number + "," : number + "," + number;
            case Lengths::kLong:
                if (look % 2) {
                    std::snprintf(padded, sizeof padded, "%10d,P%-38d", point, point);
                    return padded;
                }
                return number + "," + LongName(look, 60 + look / 2 % 150);
            case Lengths::kMixed:
                break;
        }
        const std::uint32_t style = look % 100;
        if (style < 50) return number + ",P" + number;
        if (style < 62) return number + "," + std::to_string(1000000 + look / 100 % 9000000);
        if (style < 77) {
            std::snprintf(padded, sizeof padded, "%5d,P%-15d", point, point);
            return padded;
        }
        if (style < 92)
            return number + "," + kNameParts[look / 100 % 7] + kNameParts[look / 700 % 7] + number;
        if (style < 97) return number + ",";
        return number + "," + LongName(look, 40 + look / 100 % 170);
    }

    std::string Height(int point) const {
        if (shape_.lengths == Lengths::kClassic || shape_.lengths == Lengths::kShort) return "";
        const std::uint32_t look = Mix(static_cast<std::uint32_t>(point) + salt_);
        if (shape_.lengths == Lengths::kMixed && look % 3 != 0) return "";
        char height[32];
        std::snprintf(height, sizeof height, "%.3f", 10.0 + look % 100000 / 100.0);
        return height;
    }

    static std::string LongName(std::uint32_t look, std::size_t length) {
        return kLongText.substr(look % 40, length);
    }

    std::string ParcelName(int number) {
        const std::string lot = std::to_string(number % 9000 + 100) + "-";
        switch (shape_.names) {
            case Names::kShiftJis:
                return lot + Name(3);
            case Names::kAscii:
                return lot + AsciiName();
            case Names::kMixed:
                break;
        }
        const int choice = Uniform(0, 99);
        if (choice < 80) return lot + Name(8);
        if (choice < 95) return lot + AsciiName();
        return "";
    }

    std::string Name(int maxParts) {
        std::string name;
        for (int i = Uniform(1, maxParts); i > 0; --i)
            name += kNameParts[Uniform(0, kNameParts.size() - 1)];
        return name;
    }

    std::string AsciiName() {
        std::string name = std::to_string(Uniform(1, 60));
        if (Uniform(0, 3) == 0) name += static_cast<char>('A' + Uniform(0, 25));
        return name;
    }

    int TextLength() {
        switch (shape_.lengths) {
            case Lengths::kShort:
                return Uniform(1, 8);
            case Lengths::kLong:
                return Uniform(150, 295);
            default:
                return Uniform(1, 295);
        }
    }

    std::string Text(int length) { return LongName(Uniform(0, 39), length); }

    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    void Put(const std::string& line) {
        Emit(line);
        Emit(shape_.lineBreak);
    }

    void Emit(const std::string& bytes) {
        std::fwrite(bytes.data(), 1, bytes.size(), out_);
        written_ += static_cast<long long>(bytes.size());
    }

    std::FILE* out_;
    const Shape& shape_;
    std::mt19937 random_;
    std::uint32_t salt_;
    long long target_;
    int points_;
    long long written_ = 0;
};

// Writes one file of at least `target` bytes whose parcels use `points` coordinates.
bool Generate(const std::string& path, const Shape& shape, long long target, std::uint32_t seed,
              int points) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::perror(path.c_str());
        return false;
    }
    SimaGenerator(out, shape, seed, target, points).Write();
    if (std::fclose(out) != 0) {
        std::perror(path.c_str());
        return false;
    }
    return true;
}

// About one coordinate line in ten lines, as in a small office file; the classic large file
// keeps its 5,000 points, one huge parcel goes round a few thousand, and short lines name
// points of at most three digits.
int PointCount(const Shape& shape, long long target, bool manyFiles) {
    if (shape.layout == Layout::kOneParcel) return 2000;
    if (shape.lengths == Lengths::kShort) return 999;
    if (shape.corners == Corners::kClassic && !manyFiles) return 5000;
    return static_cast<int>(std::clamp(target / 400, 10LL, 1000000LL));
}

int Usage() {
    std::string names;
    for (const Shape& shape : kShapes) names += std::string(" ") + shape.name;
    std::fprintf(stderr,
                 "usage: generate_sima [--shape SHAPE] OUTPUT SIZE_MIB [SEED]\n"
                 "       generate_sima [--shape SHAPE] --files FOLDER COUNT SIZE_KIB\n"
                 "shapes:%s\n",
                 names.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const Shape* shape = &kShapes[0];
    if (args.size() >= 2 && args[0] == "--shape") {
        shape = FindShape(args[1]);
        if (!shape) return Usage();
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() == 4 && args[0] == "--files") {
        const long long target = std::atoll(args[3].c_str()) * 1024;
        const int points = PointCount(*shape, target, true);
        const long count = std::atol(args[2].c_str());
        for (long i = 1; i <= count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "/%05ld.sim", i);
            if (!Generate(args[1] + name, *shape, target, static_cast<std::uint32_t>(i), points))
                return 1;
        }
        return 0;
    }
    if (args.size() < 2 || args.size() > 3) return Usage();
    const auto seed = static_cast<std::uint32_t>(
        args.size() == 3 ? std::strtoul(args[2].c_str(), nullptr, 10) : 1);
    const long long target = std::atoll(args[1].c_str()) * 1024 * 1024;
    return Generate(args[0], *shape, target, seed, PointCount(*shape, target, false)) ? 0 : 1;
}
