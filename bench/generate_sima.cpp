// generate_sima: writes a large SIMA file shaped like real survey exports, or many small
// ones, for benchmarks. The same seed and size always give the same bytes.
//
//   generate_sima OUTPUT SIZE_MIB [SEED]
//   generate_sima --files FOLDER COUNT SIZE_KIB   (files 00001.sim .., seeds 1 ..)

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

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

class SimaGenerator {
public:
    SimaGenerator(std::FILE* out, std::uint32_t seed) : out_(out), random_(seed) {}

    void Header() {
        Put("Z00,\xBB\xDD\xCC\xDF\xD9\xC3\xDE\xB0\xC0,");  // Z00,ｻﾝﾌﾟﾙﾃﾞｰﾀ,
        Put("G00,03," + Name() + ",");
    }

    void Coordinates(int points) {
        Put("A00,");
        for (int i = 1; i <= points; ++i) {
            char line[96];
            std::snprintf(line, sizeof line, "A01,%d,P%d,%.3f,%.3f,,", i, i,
                          -52000.0 + Uniform(0, 99999) / 100.0, 600.0 + Uniform(0, 99999) / 100.0);
            Put(line);
        }
        Put("A99,END");
        Put("Z00,\x8B\xE6\x89\xE6\x83\x66\x81\x5B\x83\x5E,,");  // Z00,区画データ,,
    }

    // One parcel of 3 to 12 points whose closing point repeats the first; now and then a
    // point is listed twice in a row.
    void Parcel(int number, int pointCount) {
        Put("D00," + std::to_string(number) + "," + std::to_string(number % 9000 + 100) + "-" +
            Name() + ",1,");
        const int corners = Uniform(3, 12);
        const int start = Uniform(0, pointCount - 1);
        const auto corner = [&](int i) { return PointLine((start + i * 7) % pointCount + 1); };
        for (int i = 0; i < corners; ++i) {
            const std::string point = corner(i);
            Put(point);
            if (Uniform(0, 19) == 0) Put(point);
        }
        Put(corner(0));
        Put("D99,");
    }

    long long Written() const { return written_; }

private:
    std::string PointLine(int point) {
        return "B01," + std::to_string(point) + ",P" + std::to_string(point) + ",";
    }

    std::string Name() {
        std::string name;
        for (int i = Uniform(1, 3); i > 0; --i)
            name += kNameParts[Uniform(0, kNameParts.size() - 1)];
        return name;
    }

    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    void Put(const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), out_);
        std::fwrite("\r\n", 1, 2, out_);
        written_ += static_cast<long long>(line.size()) + 2;
    }

    std::FILE* out_;
    std::mt19937 random_;
    long long written_ = 0;
};

// Writes one file of at least `target` bytes whose parcels use `points` coordinates.
bool Generate(const std::string& path, long long target, std::uint32_t seed, int points) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::perror(path.c_str());
        return false;
    }
    SimaGenerator generator(out, seed);
    generator.Header();
    generator.Coordinates(points);
    for (int parcel = 1; generator.Written() < target; ++parcel) generator.Parcel(parcel, points);
    if (std::fclose(out) != 0) {
        std::perror(path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--files") {
        // A small office file: about one coordinate line in ten lines.
        const long long target = std::atoll(argv[4]) * 1024;
        const int points = static_cast<int>(std::max(10LL, target / 400));
        const long count = std::atol(argv[3]);
        for (long i = 1; i <= count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "/%05ld.sim", i);
            if (!Generate(argv[2] + std::string(name), target, static_cast<std::uint32_t>(i),
                          points))
                return 1;
        }
        return 0;
    }
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr,
                     "usage: generate_sima OUTPUT SIZE_MIB [SEED]\n"
                     "       generate_sima --files FOLDER COUNT SIZE_KIB\n");
        return 2;
    }
    const auto seed =
        static_cast<std::uint32_t>(argc == 4 ? std::strtoul(argv[3], nullptr, 10) : 1);
    return Generate(argv[1], std::atoll(argv[2]) * 1024 * 1024, seed, 5000) ? 0 : 1;
}
