/*
 * Rebuilds points and parcels from the lines of a cleaned input, checks them, and computes
 * outlines and areas from the result. SurveyReader takes the lines one at a time and uses the
 * engine's records, not the text, to decide where a parcel begins and which of its lines were
 * removed. Corners stay unresolved until Finish, which links them to points, runs the checks and
 * sorts what they found. Corners refer to points by index, so a parcel is only meaningful together
 * with the survey it came from.
 */
#include "Survey.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string_view>
#include <utility>

#include "ParcelBlock.h"

namespace lotmend::survey {
namespace {

std::string_view Trimmed(std::string_view field) {
    const auto space = [](char c) { return c == ' ' || c == '\t'; };
    while (!field.empty() && space(field.front())) field.remove_prefix(1);
    while (!field.empty() && space(field.back())) field.remove_suffix(1);
    return field;
}

// Field `index` of a line split at commas, trimmed; empty when the line has fewer. A comma
// is never the second byte of a code page 932 character.
std::string_view Field(std::string_view line, std::size_t index) {
    // Each pass drops one field with its comma: index 1 of "A01,5,P5" leaves "5,P5", and the
    // return cuts that to "5". The result is a view into the line, so callers copy what they keep.
    for (; index > 0; --index) {
        const std::size_t comma = line.find(',');
        if (comma == std::string_view::npos) return {};
        line.remove_prefix(comma + 1);
    }
    return Trimmed(line.substr(0, line.find(',')));
}

bool IsRecord(std::string_view line, std::string_view code) { return Field(line, 0) == code; }

std::optional<double> Number(std::string_view text) {
    // from_chars does not accept a leading plus sign, so it is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole field must be used up: "12.5m" parses as far as the "m" and is therefore no
    // number.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
    return value;
}

bool SamePosition(const Position& a, const Position& b) { return a.x == b.x && a.y == b.y; }

// Finds the points that B01 lines name, as readers do.
class PointIndex {
public:
    explicit PointIndex(const std::vector<Point>& points) {
        // The first point of a number or name is the one found.
        for (std::size_t i = 0; i < points.size(); ++i) {
            // emplace ignores later duplicates, which keeps the first point. Empty numbers and
            // names are left out of the single-field maps, yet a pair may have an empty half.
            byBoth_.emplace(std::make_pair(points[i].number, points[i].name), i);
            if (!points[i].number.empty()) byNumber_.emplace(points[i].number, i);
            if (!points[i].name.empty()) byName_.emplace(points[i].name, i);
        }
    }
    // Tries the strictest match first. With points (1, A) and (2, B), a corner (1, B) matches no
    // pair and is resolved by number to the first point, as kNumber.
    void Resolve(Corner& corner) const {
        if (Find(byBoth_, std::make_pair(corner.number, corner.name), corner,
                 Match::kNumberAndName))
            return;
        if (!corner.number.empty() && Find(byNumber_, corner.number, corner, Match::kNumber))
            return;
        if (!corner.name.empty() && Find(byName_, corner.name, corner, Match::kName)) return;
        corner.match = Match::kNone;
    }

private:
    template <typename Map, typename Key>
    static bool Find(const Map& map, const Key& key, Corner& corner, Match match) {
        const auto found = map.find(key);
        if (found == map.end()) return false;
        corner.point = found->second;
        corner.match = match;
        return true;
    }

    std::map<std::pair<std::string, std::string>, std::size_t> byBoth_;
    std::map<std::string, std::size_t> byNumber_;
    std::map<std::string, std::size_t> byName_;
};

// Compares each point with the first one at exactly the same coordinates. Points that repeat its
// number are not reported.
void FindSamePositions(Survey& survey) {
    std::map<std::pair<double, double>, std::size_t> first;
    for (const Point& point : survey.points) {
        const auto [earlier, added] =
            first.emplace(std::make_pair(point.at.x, point.at.y), &point - survey.points.data());
        if (!added && survey.points[earlier->second].number != point.number)
            survey.diagnostics.push_back(
                {Problem::kSamePosition, point.line, survey.points[earlier->second].line, {}});
    }
}

// Needs corners already resolved, since both the match kinds and the positions come from Resolve.
void CheckParcel(Survey& survey, std::size_t index) {
    const Parcel& parcel = survey.parcels[index];
    const auto add = [&](Problem problem, std::size_t line, std::size_t other = 0) {
        survey.diagnostics.push_back({problem, line, other, index});
    };
    if (!parcel.closed) add(Problem::kNoParcelEnd, parcel.line);
    // Removed corners count here as well. A parcel through A, B and A again has two distinct
    // positions and is reported.
    std::vector<Position> distinct;
    for (const Corner& corner : parcel.corners) {
        if (corner.match == Match::kNone) add(Problem::kUnknownPoint, corner.line);
        if (corner.match == Match::kNumber || corner.match == Match::kName)
            add(corner.match == Match::kNumber ? Problem::kNumberOnly : Problem::kNameOnly,
                corner.line, survey.points[corner.point].line);
        if (corner.match == Match::kNone) continue;
        const Position& at = survey.points[corner.point].at;
        if (std::none_of(distinct.begin(), distinct.end(),
                         [&](const Position& seen) { return SamePosition(seen, at); }))
            distinct.push_back(at);
    }
    if (distinct.size() < 3) add(Problem::kTooFewPoints, parcel.line);
    // What cleaning kept, compared as readers compare it.
    std::vector<const Corner*> kept;
    for (const Corner& corner : parcel.corners)
        if (corner.removal == Removal::kKept) kept.push_back(&corner);
    const auto same = [](const Corner* a, const Corner* b) {
        return a->number == b->number && a->name == b->name;
    };
    // Compares the trimmed number and name, so corners whose raw lines differ only in spaces
    // around those fields are found equal.
    for (std::size_t i = 1; i < kept.size(); ++i)
        if (same(kept[i - 1], kept[i]))
            add(Problem::kEqualOnceTrimmed, kept[i]->line, kept[i - 1]->line);
    // Closes the circle from last to first. The second condition avoids reporting the last corner
    // twice when the loop above has already matched it with its neighbour.
    if (kept.size() >= 3 && same(kept.front(), kept.back()) &&
        !same(kept[kept.size() - 2], kept.back()))
        add(Problem::kEqualOnceTrimmed, kept.back()->line, kept.front()->line);
}

}  // namespace

SurveyReader::SurveyReader(std::vector<ParcelRecord> parcels) : records_(std::move(parcels)) {}

void SurveyReader::Add(std::string_view line) {
    // Records count lines from 0 while the survey counts from 1, so both forms are kept.
    const std::size_t index = line_++;
    const std::size_t number = index + 1;
    // next_ moves on only when its record's first line arrives, so records must be in ascending
    // order of line. A new parcel also ends one still open.
    if (next_ < records_.size() && records_[next_].firstLine == index) {
        const ParcelRecord& record = records_[next_++];
        Parcel parcel;
        parcel.line = parcel.lastLine = number;
        parcel.number = std::string(Field(line, 1));
        parcel.name = std::string(Field(line, 2));
        parcel.closed = !record.unclosed;
        survey_.parcels.push_back(std::move(parcel));
        inParcel_ = true;
        return;
    }
    // An A01 line inside a parcel goes on to the code below too, so it still extends the parcel
    // and can be listed as removed.
    if (IsRecord(line, "A01")) {
        const std::optional<double> x = Number(Field(line, 3));
        const std::optional<double> y = Number(Field(line, 4));
        if (x && y)
            survey_.points.push_back(
                {number, std::string(Field(line, 1)), std::string(Field(line, 2)), {*x, *y}});
        else
            survey_.diagnostics.push_back({Problem::kBadCoordinates, number, 0, {}});
    }
    if (!inParcel_) return;
    Parcel& parcel = survey_.parcels.back();
    parcel.lastLine = number;
    // next_ has already passed the open parcel's record, so that record is the one before it.
    const ParcelRecord& record = records_[next_ - 1];
    Removal removal = Removal::kKept;
    // The D00 line is 0: in a parcel starting at index 10, the line at index 13 is 3.
    const std::size_t inBlock = index - record.firstLine;
    const auto removed =
        std::find_if(record.removed.begin(), record.removed.end(),
                     [&](const ParcelRecord::Removed& line) { return line.index == inBlock; });
    if (removed != record.removed.end()) {
        removal = removed->closingPoint ? Removal::kClosingPoint : Removal::kRepeat;
        parcel.removed.push_back({number, std::string(line), removal});
    }
    if (IsRecord(line, "B01")) {
        Corner corner;
        corner.line = number;
        corner.number = std::string(Field(line, 1));
        corner.name = std::string(Field(line, 2));
        corner.removal = removal;
        parcel.corners.push_back(std::move(corner));
    }
    // The engine's parcel ends at its D99; one without ends where the next begins, or with
    // the file.
    if (ClosesParcel(line)) inParcel_ = false;
}

// Corners are resolved only now because a point may stand after the parcel that uses it. The
// survey is moved out, so this is the reader's last call.
Survey SurveyReader::Finish() {
    const PointIndex points(survey_.points);
    for (Parcel& parcel : survey_.parcels)
        for (Corner& corner : parcel.corners) points.Resolve(corner);
    FindSamePositions(survey_);
    for (std::size_t i = 0; i < survey_.parcels.size(); ++i) CheckParcel(survey_, i);
    // The stable sort keeps problems on the same line in the order they were found.
    std::stable_sort(survey_.diagnostics.begin(), survey_.diagnostics.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
    return std::move(survey_);
}

std::vector<Position> Outline(const Survey& survey, const Parcel& parcel, bool cleaned) {
    std::vector<Position> ring;
    for (const Corner& corner : parcel.corners) {
        // A corner without a point is left out, and its neighbours become adjacent in the ring.
        if (corner.match == Match::kNone) continue;
        if (cleaned && corner.removal != Removal::kKept) continue;
        ring.push_back(survey.points[corner.point].at);
    }
    return ring;
}

double Area(const std::vector<Position>& ring) {
    // Fewer than three corners enclose nothing, and an empty ring has no front() to take.
    if (ring.size() < 3) return 0;
    // From the first corner: survey coordinates are large, their products larger.
    const Position origin = ring.front();
    double twice = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Position& a = ring[i];
        // The remainder joins the last corner to the first.
        const Position& b = ring[(i + 1) % ring.size()];
        twice += (a.x - origin.x) * (b.y - origin.y) - (b.x - origin.x) * (a.y - origin.y);
    }
    // The sum's sign depends on the direction of travel. (0,0), (4,0), (4,3) sums to 12 and gives
    // 6; reversed it sums to -12 and gives 6 again.
    return twice < 0 ? -twice / 2 : twice / 2;
}

}  // namespace lotmend::survey
