#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lotmend::survey {

// A file read as SIMA readers read it, for showing what cleaning did: its A01 points, its
// parcels with their B01 corners resolved to points, and what looks wrong, each tied to its
// line. Read-only: nothing here is ever written back. Texts are the file's bytes (code page
// 932), fields split at commas and trimmed of spaces and tabs; lines count from 1.

struct Position {
    double x = 0;  // north
    double y = 0;  // east
};

struct Point {
    std::size_t line = 0;
    std::string number;
    std::string name;
    Position at;
};

// How a B01 line found its point: by number and name, else by number alone, else by name
// alone.
enum class Match { kNumberAndName, kNumber, kName, kNone };

// What cleaning did to a line of a parcel, as the engine told it.
enum class Removal { kKept, kRepeat, kClosingPoint };

struct Corner {
    std::size_t line = 0;
    std::string number;
    std::string name;
    Match match = Match::kNone;
    std::size_t point = 0;  // in Survey::points, unless kNone
    Removal removal = Removal::kKept;
};

struct RemovedLine {
    std::size_t line = 0;
    std::string text;  // the whole line
    Removal why = Removal::kRepeat;
};

struct Parcel {
    std::size_t line = 0;  // its D00 line
    std::size_t lastLine = 0;
    std::string number;
    std::string name;                  // the 地番
    bool closed = true;                // ends in a D99 line
    std::vector<Corner> corners;       // its B01 lines, in order
    std::vector<RemovedLine> removed;  // every line cleaning removed, B01 or not
};

enum class Problem {
    kUnknownPoint,      // a B01 that names no point
    kNumberOnly,        // a B01 whose point was found by its number alone
    kNameOnly,          // ... by its name alone
    kTooFewPoints,      // a parcel of fewer than 3 distinct positions (on its D00 line)
    kSamePosition,      // an A01 at the position of another point number (otherLine)
    kEqualOnceTrimmed,  // a B01 kept that equals the one before (or a last equal to the
                        // first) once its fields are trimmed: readers see a doubled corner
    kNoParcelEnd,       // a parcel without D99 (on its D00 line)
    kBadCoordinates,    // an A01 whose X or Y is no number; it is no point
};

struct Diagnostic {
    Problem problem;
    std::size_t line = 0;
    std::size_t otherLine = 0;          // the line it refers to, where there is one; else 0
    std::optional<std::size_t> parcel;  // in Survey::parcels
};

struct Survey {
    std::vector<Point> points;
    std::vector<Parcel> parcels;
    std::vector<Diagnostic> diagnostics;  // in the order of their lines
};

// A parcel as the engine told it in a run: where it began, whether the file gave it a D99,
// and the lines it removed (counted from the D00 line, with whether each was a closing point).
struct ParcelRecord {
    std::size_t firstLine = 0;  // of its D00 line, from 0
    bool unclosed = false;
    struct Removed {
        std::size_t index;
        bool closingPoint;
    };
    std::vector<Removed> removed;
};

// Reads `lines` (the input's lines, in order) with the parcels that a cleaning run of them
// told, in order.
class SurveyReader {
public:
    explicit SurveyReader(std::vector<ParcelRecord> parcels);
    // The next line of the input.
    void Add(std::string_view line);
    Survey Finish();

private:
    std::vector<ParcelRecord> records_;
    std::size_t next_ = 0;  // the record of the next parcel to begin
    std::size_t line_ = 0;  // lines read
    bool inParcel_ = false;
    Survey survey_;
};

// The parcel's outline: the positions of its corners that found a point, in order; without
// the lines cleaning removed when `cleaned`. The ring closes by itself.
std::vector<Position> Outline(const Survey& survey, const Parcel& parcel, bool cleaned);

// The area inside a ring, by the shoelace formula, in the square of its units; never negative.
double Area(const std::vector<Position>& ring);

}  // namespace lotmend::survey
