// The page of a run, made from real runs of the engine over fixtures.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "CleaningRun.h"
#include "DiskCallLog.h"
#include "ErrorText.h"
#include "Errors.h"
#include "FilesRun.h"
#include "Html.h"
#include "MemorySource.h"
#include "Messages.h"
#include "RecordingHost.h"
#include "RunPlan.h"
#include "RunReport.h"
#include "TestSupport.h"

namespace lotmend::report {
namespace {

std::string Fixture(const std::string& path) {
    return test::ReadBytes(std::string(LOTMEND_SOURCE_DIR) + "/tests/" + path);
}

// The page of a run over the files `bytes`, named "file 1", "file 2", ..., followed as a run
// of files follows them.
std::string PageOf(const std::vector<std::string>& files) {
    RunReport report;
    test::RecordingHost face;
    for (std::size_t i = 0; i < files.size(); ++i) {
        run::PlannedFile file;
        file.input = "file " + std::to_string(i + 1);
        CleaningHost& host = report.FileBegins(i, file, face);
        CleanSima(
            [&] { return report.InputOpened(std::make_unique<test::MemorySource>(files[i])); },
            [] { return std::make_unique<test::DiscardingSink>(); }, host);
        report.FileRan(i, true);
        run::FileOutcome outcome;
        outcome.state = run::FileOutcome::State::kCleaned;
        report.FileEnds(i, outcome);
    }
    return report.Page();
}

const std::string kKnown = Fixture("survey/fixtures/known-geometry.sim");
const std::string kSurvey = Fixture("cleaning/fixtures/survey.sim");
const std::string kMarkup = Fixture("report/fixtures/markup-names.sim");

TEST(ReportPageTest, ADrawingPerFileAndAnOutlinePerParcel) {
    const std::string page = PageOf({kKnown, kSurvey, kMarkup});
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_EQ(test::Occurrences(page, "<svg class=\"drawing\""), 3u);
    EXPECT_EQ(test::Occurrences(page, "<polygon class=\"parcel"), 6u + 3u + 2u);
    // The known geometry's parcels with a diagnostic: 表ソ-3, 104, 105, 106.
    const std::string known = page.substr(0, page.find("file 2"));
    EXPECT_EQ(test::Occurrences(known, "<polygon class=\"parcel flagged\""), 4u);
    EXPECT_EQ(test::Occurrences(known, "<circle class=\"closing\""), 1u);
    EXPECT_EQ(test::Occurrences(known, "<rect class=\"repeat\""), 1u);
    EXPECT_NE(known.find("6 parcels, 2 lines removed, 2 parcels changed, 9 diagnostics"),
              std::string::npos);
}

TEST(ReportPageTest, TheTableHasPointsAreasAndRemovedLinesByNumber) {
    const std::string page = PageOf({kKnown});
    for (const char* row : {"5 → 4</td><td class=\"number\">200.00 → 200.00",
                            "5 → 4</td><td class=\"number\">150.00 → 150.00",
                            "3 → 3</td><td class=\"number\">100.00 → 100.00",
                            "4 → 4</td><td class=\"number\">75.00 → 75.00"})
        EXPECT_NE(page.find(row), std::string::npos) << row;
    EXPECT_NE(page.find("line 25: <code>B01,1,P1,</code> closing point: repeats line 21"),
              std::string::npos);
    EXPECT_NE(page.find("line 30: <code>B01,    5,P5              ,</code> repeats the line"),
              std::string::npos);
    // The diagnostics by line, the parcel's 地番 shown from code page 932.
    EXPECT_NE(page.find("<td class=\"number\">37</td><td>表ソ-3</td><td>point found by its "
                        "number alone (A01 on line 10)"),
              std::string::npos);
    EXPECT_NE(page.find("<td class=\"number\">56</td><td>106</td><td>no D99"), std::string::npos);
}

// Neighbours 102 and 105 share P5; the repeat removed from 102 is marked inside 102.
TEST(ReportPageTest, ARemovedPointIsMarkedInsideItsOwnParcel) {
    const std::string page = PageOf({kKnown});
    const std::regex polygon("<polygon class=\"parcel[^\"]*\" points=\"([^\"]*)\"");
    std::vector<std::vector<std::pair<double, double>>> outlines;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), polygon);
         it != std::sregex_iterator(); ++it) {
        std::vector<std::pair<double, double>> ring;
        const std::string points = (*it)[1];
        const std::regex pair("(-?[0-9.]+),(-?[0-9.]+)");
        for (auto p = std::sregex_iterator(points.begin(), points.end(), pair);
             p != std::sregex_iterator(); ++p)
            ring.emplace_back(std::stod((*p)[1]), std::stod((*p)[2]));
        outlines.push_back(ring);
    }
    ASSERT_EQ(outlines.size(), 6u);
    std::smatch mark;
    ASSERT_TRUE(
        std::regex_search(page, mark,
                          std::regex("<rect class=\"repeat\" x=\"([0-9.]+)\" y=\"([0-9.]+)\" "
                                     "width=\"([0-9.]+)\"")));
    const double half = std::stod(mark[3]) / 2;
    const double x = std::stod(mark[1]) + half, y = std::stod(mark[2]) + half;
    const auto inside = [&](const std::vector<std::pair<double, double>>& ring) {
        bool in = false;
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
            if ((ring[i].second > y) != (ring[j].second > y) &&
                x < (ring[j].first - ring[i].first) * (y - ring[i].second) /
                            (ring[j].second - ring[i].second) +
                        ring[i].first)
                in = !in;
        return in;
    };
    EXPECT_TRUE(inside(outlines[1]));   // 102
    EXPECT_FALSE(inside(outlines[4]));  // 105
}

// Nothing a file holds becomes markup, and nothing is fetched or run.
TEST(ReportPageTest, NamesAreTextAndThePageStandsAlone) {
    const std::string page = PageOf({kMarkup});
    EXPECT_NE(page.find("&lt;script&gt;&amp;"), std::string::npos);
    EXPECT_NE(page.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
    for (const char* markup : {"<script", "<img", "<b>", "src=\"", "href", "url(", "@import"})
        EXPECT_EQ(page.find(markup), std::string::npos) << markup;
    // The one address is the SVG namespace's.
    EXPECT_EQ(test::Occurrences(page, "http"), 1u);
}

TEST(ReportPageTest, TextsAreInTheUsersLanguage) {
    messages::UseLanguage(messages::Language::kJapanese);
    const std::string page = PageOf({kKnown});
    messages::UseLanguage(messages::Language::kEnglish);
    EXPECT_NE(page.find("<html lang=\"ja\">"), std::string::npos);
    EXPECT_NE(page.find("<th>地番</th>"), std::string::npos);
    EXPECT_NE(page.find("画地 6 件"), std::string::npos);
    EXPECT_NE(page.find("25 行目"), std::string::npos);
    EXPECT_EQ(page.find("lines removed"), std::string::npos);
    EXPECT_EQ(page.find("Diagnostics"), std::string::npos);
}

TEST(ReportPageTest, AFailedFileIsNamedWithItsError) {
    RunReport report;
    test::RecordingHost face;
    run::PlannedFile file;
    file.input = "a<b>.sim";
    report.FileBegins(0, file, face);
    report.FileRan(0, false);
    run::FileOutcome outcome;
    outcome.state = run::FileOutcome::State::kFailed;
    outcome.error = std::make_exception_ptr(Exception("cannot open \"a<b>.sim\""));
    report.FileEnds(0, outcome);
    EXPECT_FALSE(report.AnyRead());
    const std::string page = report.Page();
    EXPECT_NE(page.find("not read: cannot open &quot;a&lt;b&gt;.sim&quot;"), std::string::npos);
    EXPECT_EQ(test::Occurrences(page, "<svg"), 0u);
}

// A face that lets every file run and shows nothing.
class SilentFace final : public run::RunFace {
public:
    bool Ask(const run::Question&) override { return true; }
    CleaningHost& FileBegins(std::size_t) override { return host_; }
    void FileEnds(std::size_t, const run::FileOutcome&) override {}

private:
    test::RecordingHost host_;
};

// The run of a list of files feeds the page, each file where it is run, outputs held in a
// group as for the command line's batches: every file is on it in order, one that failed
// with its error, also where the run had read it and only its output failed.
TEST(ReportPageTest, TheRunOfSeveralFilesFeedsThePageOfThemAll) {
    namespace fs = std::filesystem;
    test::TempDir dir;
    fs::create_directory(dir / "out");
    test::WriteBytes(dir / "a.sim", kKnown);
    test::WriteBytes(dir / "b.sim", std::string("\xFF\xFE"
                                                "G\0",
                                                4));  // UTF-16: not read
    test::WriteBytes(dir / "c.sim", kSurvey);
    test::WriteBytes(dir / "d.sim", kSurvey);
    run::Request request;
    request.mode = run::Request::Mode::kIntoFolder;
    request.inputs = {dir / "a.sim", dir / "b.sim", dir / "c.sim", dir / "d.sim"};
    request.output = dir / "out";
    const run::Plan plan = run::PlanRun(request);
    test::WriteBytes(dir / "out/d.sim", "made meanwhile");  // d's output fails when written
    SilentFace face;
    RunReport report;
    run::RunOptions options;
    options.grouped = true;
    options.watch = &report;
    const run::RunResult result = run::RunPlanned(plan, face, options);
    ASSERT_TRUE(report.AnyRead());
    const std::string page = report.Page();
    EXPECT_EQ(test::Occurrences(page, "<section class=\"file\">"), 4u);
    EXPECT_EQ(test::Occurrences(page, "<svg class=\"drawing\""), 2u);
    EXPECT_EQ(test::Occurrences(page, "<polygon class=\"parcel"), 6u + 3u);
    EXPECT_EQ(test::Occurrences(page, "class=\"error\">"), 2u);
    std::size_t at = 0;
    for (const char* name : {"a.sim", "b.sim", "c.sim", "d.sim"}) {
        const std::size_t found = page.find((dir / name).u8string(), at);
        ASSERT_NE(found, std::string::npos) << name;
        at = found;
    }
    // Each failed file's own error, after its name: the outcome's.
    ASSERT_EQ(result.outcomes.size(), 4u);
    for (std::size_t failed : {1u, 3u}) {
        ASSERT_EQ(result.outcomes[failed].state, run::FileOutcome::State::kFailed);
        std::string error;
        try {
            std::rethrow_exception(result.outcomes[failed].error);
        } catch (const std::exception& e) {
            error = "<p class=\"error\">not read: ";
            AppendHtmlText(error, presentation::ErrorText(e));
        }
        const std::size_t name = page.find(plan.files[failed].input.u8string());
        EXPECT_EQ(page.find(error, name), page.find("<p class=\"error\">", name)) << error;
    }
}

// A file that another program rewrites between its output's sync and its rename is run
// again: the page shows it once, as the second read found it, alone and in a group.
TEST(ReportPageTest, AFileRunAgainIsOnThePageOnceAsItsLastRead) {
    for (const bool grouped : {false, true}) {
        SCOPED_TRACE(grouped ? "grouped" : "each alone");
        test::TempDir dir;
        test::WriteBytes(dir / "a.sim", kSurvey);  // cleaning changes it: synced, then edited
        test::WriteBytes(dir / "b.sim", kSurvey);
        run::Request request;
        request.mode = run::Request::Mode::kInPlace;
        request.inputs = {dir / "a.sim", dir / "b.sim"};
        test::DiskCallLog disk;
        bool edited = false;
        disk.afterSync = [&] {
            if (!edited) test::WriteBytes(dir / "a.sim", kKnown);
            edited = true;
        };
        SilentFace face;
        RunReport report;
        run::RunOptions options;
        options.grouped = grouped;
        options.watch = &report;
        run::RunPlanned(run::PlanRun(request), face, options);
        disk.afterSync = nullptr;
        ASSERT_TRUE(edited);
        const std::string page = report.Page();
        EXPECT_EQ(test::Occurrences(page, "<section class=\"file\">"), 2u);
        EXPECT_EQ(test::Occurrences(page, "<polygon class=\"parcel"), 6u + 3u);
        EXPECT_LT(page.find((dir / "a.sim").u8string()), page.find((dir / "b.sim").u8string()));
        // The other program's edit kept, and cleaned.
        EXPECT_NE(test::ReadBytes(dir / "a.sim").find("D00,6,106,1,"), std::string::npos);
    }
}

}  // namespace
}  // namespace lotmend::report
