// The survey model, read through a real cleaning run: the engine's events say which lines go.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CleaningRun.h"
#include "MemorySource.h"
#include "RecordingHost.h"
#include "Survey.h"
#include "SurveyRecorder.h"
#include "TestSupport.h"

namespace lotmend::survey {
namespace {

// A run of the engine over `bytes`, read as a survey; `face` hears the run as without it.
Survey SurveyOfRun(const std::string& bytes, test::RecordingHost& face,
                   test::MemorySource::Kind kind = test::MemorySource::Kind::kFile,
                   std::size_t piece = SIZE_MAX) {
    SurveyRecorder recorder(face);
    CleanSima(
        [&] { return recorder.Watch(std::make_unique<test::MemorySource>(bytes, kind, piece)); },
        [] { return std::make_unique<test::DiscardingSink>(); }, recorder);
    return ReadSurvey(recorder.Take());
}

Survey SurveyOfRun(const std::string& bytes) {
    test::RecordingHost face;
    return SurveyOfRun(bytes, face);
}

// Counts where the test can read it, after the run has let its input go, how often the run
// read the input again from the start.
class CountedRewinds final : public ByteSource {
public:
    CountedRewinds(std::unique_ptr<ByteSource> source, int& rewinds)
        : source_(std::move(source)), rewinds_(rewinds) {}
    std::size_t Read(char* into, std::size_t size) override { return source_->Read(into, size); }
    bool CanRewind() const override { return source_->CanRewind(); }
    void Rewind() override {
        ++rewinds_;
        source_->Rewind();
    }

private:
    std::unique_ptr<ByteSource> source_;
    int& rewinds_;
};

const std::string kKnownGeometry =
    test::ReadBytes(std::string(LOTMEND_FIXTURES) + "/known-geometry.sim");

TEST(SurveyTest, KnownGeometryGivesItsPointsCornersAndAreas) {
    test::RecordingHost face;
    const Survey survey = SurveyOfRun(kKnownGeometry, face);
    // The face heard the run as it would have: a log line per parcel, and the warning of
    // the unclosed one.
    EXPECT_EQ(face.log.size(), 7u);
    EXPECT_EQ(face.log.front(), "画地:1,101-1,1,");

    // P9's X is no number: thirteen points, the padded one trimmed.
    ASSERT_EQ(survey.points.size(), 13u);
    EXPECT_EQ(survey.points[4].number, "5");
    EXPECT_EQ(survey.points[4].name, "P5");
    EXPECT_EQ(survey.points[4].line, 8u);
    EXPECT_EQ(survey.points[6].at.x, -52580.0);  // X north
    EXPECT_EQ(survey.points[6].at.y, 610.0);     // Y east

    struct Expected {
        std::string name;
        std::size_t line;
        std::size_t before, after;
        double area;
        bool closed;
    };
    const std::vector<Expected> expected = {
        {"101-1", 20, 5, 4, 200.0, true},
        {"102", 27, 5, 4, 150.0, true},
        {"\x95\x5c\x83\x5c-3", 34, 3, 3, 100.0, true},  // 表ソ-3 in code page 932
        {"104", 43, 3, 3, 0.0, true},
        {"105", 48, 5, 5, 150.0, true},
        {"106", 56, 4, 4, 75.0, false},
    };
    ASSERT_EQ(survey.parcels.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Parcel& parcel = survey.parcels[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(parcel.name, expected[i].name);
        EXPECT_EQ(parcel.line, expected[i].line);
        EXPECT_EQ(parcel.closed, expected[i].closed);
        EXPECT_EQ(parcel.corners.size(), expected[i].before);
        // Areas of the outlines before and after cleaning, as readers close the ring.
        EXPECT_NEAR(Area(Outline(survey, parcel, false)), expected[i].area, 1e-6);
        EXPECT_NEAR(Area(Outline(survey, parcel, true)), expected[i].area, 1e-6);
        std::size_t kept = 0;
        for (const Corner& corner : parcel.corners) kept += corner.removal == Removal::kKept;
        EXPECT_EQ(kept, expected[i].after);
    }
    // The F00 route's B01 lines belong to no parcel; the unclosed parcel runs to the end.
    EXPECT_EQ(survey.parcels[2].lastLine, 38u);
    EXPECT_EQ(survey.parcels[5].lastLine, 60u);
}

TEST(SurveyTest, CornersFindTheirPointsByNumberAndNameThenNumberThenName) {
    const Survey survey = SurveyOfRun(kKnownGeometry);
    struct Expected {
        std::size_t parcel, corner;
        Match match;
        std::size_t pointLine;  // of the A01 found
    };
    for (const Expected& e : std::vector<Expected>{
             {0, 0, Match::kNumberAndName, 4},
             {1, 1, Match::kNumberAndName, 8},  // padded on both sides
             {2, 2, Match::kNumber, 10},        // 7,XX: P7 by its number
             {3, 2, Match::kNone, 0},           // 99,NOPE
             {4, 1, Match::kNumberAndName, 8},  // "P5 " trimmed
             {4, 4, Match::kName, 9},           // 66,P6: P6 by its name
         }) {
        const Corner& corner = survey.parcels[e.parcel].corners[e.corner];
        SCOPED_TRACE(corner.line);
        EXPECT_EQ(corner.match, e.match);
        if (e.match != Match::kNone) {
            EXPECT_EQ(survey.points[corner.point].line, e.pointLine);
        }
    }
}

// A number that one point has and a name that another has: the number wins.
TEST(SurveyTest, ANumberOutranksAName) {
    const Survey survey = SurveyOfRun(
        "A01,1,P1,0,0,,\r\nA01,2,P2,0,1,,\r\nA01,3,P3,1,1,,\r\n"
        "D00,1,1,1,\r\nB01,1,P2,\r\nB01,9,P2,\r\nB01,3,P3,\r\nD99,\r\n");
    const std::vector<Corner>& corners = survey.parcels.at(0).corners;
    EXPECT_EQ(corners[0].match, Match::kNumber);
    EXPECT_EQ(survey.points[corners[0].point].name, "P1");
    EXPECT_EQ(corners[1].match, Match::kName);
    EXPECT_EQ(survey.points[corners[1].point].name, "P2");
}

// Where the engine says a parcel ends without a D99 (the file ends, or a D00 comes first),
// the model ends it; the lines up to the next parcel are its own.
TEST(SurveyTest, AParcelWithoutD99EndsWhereTheNextBegins) {
    const std::vector<std::string> lines = {"D00,1,a,1,", "B01,1,P1,", "B01,2,P2,", "D00,2,b,1,",
                                            "B01,3,P3,",  "D99,",      "B01,4,P4,"};
    SurveyReader reader({{0, true, {}}, {3, false, {}}});
    for (const std::string& line : lines) reader.Add(line);
    const Survey survey = reader.Finish();
    ASSERT_EQ(survey.parcels.size(), 2u);
    EXPECT_FALSE(survey.parcels[0].closed);
    EXPECT_EQ(survey.parcels[0].lastLine, 3u);
    EXPECT_EQ(survey.parcels[0].corners.size(), 2u);
    EXPECT_TRUE(survey.parcels[1].closed);
    EXPECT_EQ(survey.parcels[1].lastLine, 6u);
    EXPECT_EQ(survey.parcels[1].corners.size(), 1u);  // the B01 after D99 is no corner
}

TEST(SurveyTest, RemovedLinesAreTheEnginesWithTheirReasons) {
    const Survey survey = SurveyOfRun(kKnownGeometry);
    std::vector<std::pair<std::size_t, Removal>> removed;
    for (const Parcel& parcel : survey.parcels)
        for (const RemovedLine& line : parcel.removed) removed.emplace_back(line.line, line.why);
    const std::vector<std::pair<std::size_t, Removal>> expected = {{25, Removal::kClosingPoint},
                                                                   {30, Removal::kRepeat}};
    EXPECT_EQ(removed, expected);
    EXPECT_EQ(survey.parcels[0].removed[0].text, "B01,1,P1,");
    EXPECT_EQ(survey.parcels[0].corners[4].removal, Removal::kClosingPoint);
    EXPECT_EQ(survey.parcels[1].corners[2].removal, Removal::kRepeat);
}

TEST(SurveyTest, EveryDiagnosticOnItsLine) {
    const Survey survey = SurveyOfRun(kKnownGeometry);
    struct Expected {
        Problem problem;
        std::size_t line, otherLine;
        int parcel;  // -1: none
    };
    const std::vector<Expected> expected = {
        {Problem::kSamePosition, 11, 4, -1},
        {Problem::kBadCoordinates, 12, 0, -1},
        {Problem::kNumberOnly, 37, 10, 2},
        {Problem::kTooFewPoints, 43, 0, 3},
        {Problem::kUnknownPoint, 46, 0, 3},
        {Problem::kEqualOnceTrimmed, 50, 49, 4},
        {Problem::kNameOnly, 53, 9, 4},
        {Problem::kNoParcelEnd, 56, 0, 5},
        // The unclosed parcel's closing repeat stays: readers see it doubled.
        {Problem::kEqualOnceTrimmed, 60, 57, 5},
    };
    ASSERT_EQ(survey.diagnostics.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Diagnostic& d = survey.diagnostics[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(d.problem, expected[i].problem);
        EXPECT_EQ(d.line, expected[i].line);
        EXPECT_EQ(d.otherLine, expected[i].otherLine);
        EXPECT_EQ(d.parcel ? static_cast<int>(*d.parcel) : -1, expected[i].parcel);
    }
}

// However the engine reads the input (once from a pipe, or counted first and then read again
// in small pieces), the model reads the same file.
TEST(SurveyTest, TheSameSurveyHoweverTheRunReadsItsInput) {
    const Survey whole = SurveyOfRun(kKnownGeometry);
    for (const auto kind : {test::MemorySource::Kind::kPipe, test::MemorySource::Kind::kFile}) {
        test::RecordingHost face;
        const Survey read = SurveyOfRun(kKnownGeometry, face, kind, 7);
        ASSERT_EQ(read.parcels.size(), whole.parcels.size());
        EXPECT_EQ(read.diagnostics.size(), whole.diagnostics.size());
        for (std::size_t i = 0; i < whole.parcels.size(); ++i) {
            EXPECT_EQ(read.parcels[i].lastLine, whole.parcels[i].lastLine);
            EXPECT_EQ(read.parcels[i].removed.size(), whole.parcels[i].removed.size());
        }
    }
    // A file larger than the run's buffer is read twice: counted, then cleaned.
    test::RecordingHost face;
    SurveyRecorder recorder(face);
    int rewinds = 0;
    LineSource lines(recorder.Watch(std::make_unique<CountedRewinds>(
                         std::make_unique<test::MemorySource>(kKnownGeometry), rewinds)),
                     64);
    test::DiscardingSink output;
    CleanSimaLines(lines, output, recorder);
    EXPECT_EQ(rewinds, 1);
    const CleaningRecord record = recorder.Take();
    EXPECT_EQ(record.bytes, kKnownGeometry);
    EXPECT_EQ(ReadSurvey(record).diagnostics.size(), whole.diagnostics.size());
}

TEST(SurveyTest, AreaIsTheShoelaceWhicheverWayTheRingRuns) {
    const std::vector<Position> square = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    EXPECT_DOUBLE_EQ(Area(square), 100.0);
    EXPECT_DOUBLE_EQ(Area({square.rbegin(), square.rend()}), 100.0);
    // An L of three squares, far from the origin as survey coordinates are.
    const std::vector<Position> ell = {{-52600, 600}, {-52600, 620}, {-52590, 620},
                                       {-52590, 610}, {-52580, 610}, {-52580, 600}};
    EXPECT_DOUBLE_EQ(Area(ell), 300.0);
    // A repeated corner adds nothing; fewer than three corners enclose nothing.
    EXPECT_DOUBLE_EQ(Area({{0, 0}, {0, 10}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}), 100.0);
    EXPECT_DOUBLE_EQ(Area({{0, 0}, {5, 5}}), 0.0);
}

}  // namespace
}  // namespace lotmend::survey
