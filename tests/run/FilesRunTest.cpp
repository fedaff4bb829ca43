#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DiskCallLog.h"
#include "FilesRun.h"
#include "OutputChanged.h"
#include "RecordingHost.h"
#include "RunPlan.h"
#include "TestSupport.h"

namespace lotmend::run {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = LOTMEND_FIXTURES;
const std::string kSurvey = test::ReadBytes(kFixtures / "survey.sim");
const std::string kCleaned = test::ReadBytes(kFixtures / "survey.cleaned.sim");

using Kind = Question::Kind;

// A face that answers every question with `answer`, and notes the order of what it is told.
class FakeFace final : public RunFace {
public:
    bool answer = true;
    std::vector<Kind> asked;
    std::vector<std::string> told;  // "ran 0", "ends 0"
    test::RecordingHost host;

    bool Ask(const Question& question) override {
        asked.push_back(question.kind);
        return answer;
    }
    CleaningHost& FileBegins(std::size_t) override { return host; }
    void FileRan(std::size_t index) override { told.push_back("ran " + std::to_string(index)); }
    void FileEnds(std::size_t index, const FileOutcome&) override {
        told.push_back("ends " + std::to_string(index));
    }
};

Request IntoFolder(std::vector<fs::path> inputs, fs::path folder) {
    Request request;
    request.mode = Request::Mode::kIntoFolder;
    request.inputs = std::move(inputs);
    request.output = std::move(folder);
    return request;
}

Request InPlace(std::vector<fs::path> inputs) {
    Request request;
    request.mode = Request::Mode::kInPlace;
    request.inputs = std::move(inputs);
    return request;
}

RunOptions Grouped(bool grouped) {
    RunOptions options;
    options.grouped = grouped;
    return options;
}

Request Pair(fs::path input, fs::path output) {
    Request request;
    request.inputs = {std::move(input)};
    request.output = std::move(output);
    return request;
}

// What the two-file form asks before it writes: nothing for a new file or the input itself,
// the Save dialog's question for a file there unless it confirmed that output for that input.
TEST(PlanRun, TheOneOutputIsAskedAboutUnlessItIsTheInputOrConfirmedForIt) {
    test::TempDir dir;
    test::WriteBytes(dir / "a.sim", kSurvey);
    test::WriteBytes(dir / "b.sim", kSurvey);
    test::WriteBytes(dir / "out.sim", "old");
    struct Case {
        const char* name;
        Request request;
        std::vector<Kind> questions;
    };
    std::vector<Case> cases = {
        {"a new file", Pair(dir / "a.sim", dir / "new.sim"), {}},
        {"the input itself", Pair(dir / "a.sim", dir / "a.sim"), {}},
        {"a file there", Pair(dir / "a.sim", dir / "out.sim"), {Kind::kReplaceFile}},
        {"confirmed for that input", Pair(dir / "a.sim", dir / "out.sim"), {}},
        {"confirmed for another input", Pair(dir / "b.sim", dir / "out.sim"), {Kind::kReplaceFile}},
#ifndef _WIN32
        {"a device", Pair(dir / "a.sim", "/dev/null"), {Kind::kWriteToOther}},
#endif
    };
    cases[3].request.confirmed = Confirm(dir / "a.sim", dir / "out.sim");
    cases[4].request.confirmed = Confirm(dir / "a.sim", dir / "out.sim");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Plan plan = PlanRun(c.request);
        ASSERT_FALSE(plan.refusal);
        std::vector<Kind> asked;
        for (const Question& question : plan.questions) asked.push_back(question.kind);
        EXPECT_EQ(asked, c.questions);
    }
}

// Into a folder: the files' own folder and files of the same names there are asked about once
// each; a file named twice into its own folder is planned once and noted.
TEST(PlanRun, IntoAFolderAsksOnceForEachKindAndPlansAFileOnce) {
    test::TempDir dir;
    fs::create_directories(dir / "in");
    for (const char* name : {"a.sim", "b.sim", "in/c.sim", "in/d.sim"})
        test::WriteBytes(dir / name, kSurvey);
    test::WriteBytes(dir / "c.sim", "old c");
    test::WriteBytes(dir / "d.sim", "old d");
    const Plan plan = PlanRun(IntoFolder(
        {dir / "a.sim", dir / "in/c.sim", dir / "in/d.sim", dir / "b.sim", dir / "in/../a.sim"},
        dir.Path()));
    ASSERT_FALSE(plan.refusal);
    ASSERT_EQ(plan.questions.size(), 2u);
    EXPECT_EQ(plan.questions[0].kind, Kind::kReplaceOriginals);
    EXPECT_EQ(plan.questions[0].input, dir / "a.sim");
    EXPECT_EQ(plan.questions[1].kind, Kind::kReplaceInFolder);
    EXPECT_EQ(plan.questions[1].count, 2u);
    ASSERT_EQ(plan.files.size(), 4u);
    EXPECT_TRUE(plan.files[0].inPlace);
    EXPECT_FALSE(plan.files[1].inPlace);
    ASSERT_EQ(plan.otherNames.size(), 1u);
    EXPECT_EQ(plan.otherNames[0].given, 4u);
    EXPECT_EQ(plan.otherNames[0].file, 0u);
}

TEST(PlanRun, RefusesBeforeAnythingIsWritten) {
    test::TempDir dir;
    fs::create_directories(dir / "x");
    test::WriteBytes(dir / "a.sim", kSurvey);
    test::WriteBytes(dir / "x/a.sim", kSurvey);
    Request missing = IntoFolder({dir / "a.sim", dir / "none.sim"}, dir / "x");
    missing.inputsMustExist = true;
    const struct {
        const char* name;
        Request request;
        Refusal::Kind kind;
    } cases[] = {
        {"a folder that is not there", IntoFolder({dir / "a.sim", dir / "x/a.sim"}, dir / "out"),
         Refusal::Kind::kFolderMissing},
        {"no folder", IntoFolder({dir / "a.sim", dir / "x/a.sim"}, ""),
         Refusal::Kind::kFolderNeeded},
        {"same names", IntoFolder({dir / "a.sim", dir / "x/a.sim"}, dir.Path() / "x" / ".."),
         Refusal::Kind::kSameNames},
        {"a file missing", missing, Refusal::Kind::kInputMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Plan plan = PlanRun(c.request);
        ASSERT_TRUE(plan.refusal);
        EXPECT_EQ(plan.refusal->kind, c.kind);
        EXPECT_TRUE(plan.files.empty());
    }
}

// No to a question runs nothing, and every file's outcome says it was not reached.
TEST(RunPlanned, NoToAQuestionReachesNoFile) {
    test::TempDir dir;
    test::WriteBytes(dir / "a.sim", kSurvey);
    test::WriteBytes(dir / "out.sim", "old");
    FakeFace face;
    face.answer = false;
    const RunResult result = RunPlanned(PlanRun(Pair(dir / "a.sim", dir / "out.sim")), face, {});
    EXPECT_FALSE(result.ran);
    ASSERT_EQ(result.outcomes.size(), 1u);
    EXPECT_EQ(result.outcomes[0].state, FileOutcome::State::kNotReached);
    EXPECT_TRUE(face.told.empty());
    EXPECT_EQ(test::ReadBytes(dir / "out.sim"), "old");
}

// One outcome per file, as a value: cleaned, unchanged (in place: left alone), failed with the
// error of its input or its output; grouped, the outcomes come once the group is in place.
TEST(RunPlanned, GivesEachFileItsOutcome) {
    for (const bool grouped : {false, true}) {
        SCOPED_TRACE(grouped ? "grouped" : "each alone");
        test::TempDir dir;
        test::WriteBytes(dir / "a.sim", kSurvey);
        test::WriteBytes(dir / "b.sim", kCleaned);
        test::WriteBytes(dir / "c.sim", "\xFF\xFEG");
        FakeFace face;
        const RunResult result = RunPlanned(
            PlanRun(InPlace({dir / "a.sim", dir / "b.sim", dir / "c.sim", dir / "none.sim"})), face,
            Grouped(grouped));
        ASSERT_TRUE(result.ran);
        ASSERT_EQ(result.outcomes.size(), 4u);
        EXPECT_EQ(result.outcomes[0].state, FileOutcome::State::kCleaned);
        EXPECT_EQ(result.outcomes[0].changes.removedLines, 2u);
        EXPECT_EQ(result.outcomes[1].state, FileOutcome::State::kUnchanged);
        EXPECT_TRUE(result.outcomes[1].leftAlone);
        EXPECT_EQ(result.outcomes[2].state, FileOutcome::State::kFailed);
        EXPECT_FALSE(result.outcomes[2].outputError);
        EXPECT_EQ(result.outcomes[3].state, FileOutcome::State::kFailed);
        EXPECT_EQ(test::ReadBytes(dir / "a.sim"), kCleaned);
        // A file's outcome comes after its run, and, in a group, after the runs of those
        // held with it.
        const std::vector<std::string> order =
            grouped ? std::vector<std::string>{"ran 0",  "ran 1", "ends 1", "ran 2",
                                               "ends 2", "ran 3", "ends 3", "ends 0"}
                    : std::vector<std::string>{"ran 0", "ends 0", "ran 1", "ends 1",
                                               "ran 2", "ends 2", "ran 3", "ends 3"};
        EXPECT_EQ(face.told, order);
    }
}

// What was asked about is checked again when the output is written: a file put at an output
// meanwhile fails that file, and is kept.
TEST(RunPlanned, AnOutputThatChangedSinceThePlanIsNotReplaced) {
    test::TempDir dir;
    fs::create_directories(dir / "out");
    test::WriteBytes(dir / "a.sim", kSurvey);
    const Plan plan = PlanRun(IntoFolder({dir / "a.sim"}, dir / "out"));
    test::WriteBytes(dir / "out/a.sim", "made meanwhile");
    FakeFace face;
    const RunResult result = RunPlanned(plan, face, {});
    ASSERT_EQ(result.outcomes.size(), 1u);
    ASSERT_EQ(result.outcomes[0].state, FileOutcome::State::kFailed);
    EXPECT_TRUE(result.outcomes[0].outputError);
    EXPECT_THROW(std::rethrow_exception(result.outcomes[0].error), EOutputChanged);
    EXPECT_EQ(test::ReadBytes(dir / "out/a.sim"), "made meanwhile");
}

// A file that another program rewrites after its cleaned copy went to the disk and before it
// takes the file's name is read again, alone or in a group: its outcome is that of the file
// as the other program left it (here already clean, so left alone), not of the first read.
TEST(RunPlanned, AFileEditedBeforeItsRenameHasTheOutcomeOfItsSecondRead) {
    for (const bool grouped : {false, true}) {
        SCOPED_TRACE(grouped ? "grouped" : "each alone");
        test::TempDir dir;
        test::WriteBytes(dir / "a.sim", kSurvey);
        test::WriteBytes(dir / "b.sim", kSurvey);
        test::DiskCallLog disk;
        bool edited = false;
        disk.afterSync = [&] {
            if (!edited) test::WriteBytes(dir / "a.sim", kCleaned);
            edited = true;
        };
        FakeFace face;
        const RunResult result =
            RunPlanned(PlanRun(InPlace({dir / "a.sim", dir / "b.sim"})), face, Grouped(grouped));
        disk.afterSync = nullptr;
        ASSERT_EQ(result.outcomes.size(), 2u);
        EXPECT_EQ(result.outcomes[0].state, FileOutcome::State::kUnchanged);
        EXPECT_EQ(result.outcomes[0].changes.removedLines, 0u);
        EXPECT_TRUE(result.outcomes[0].leftAlone);
        EXPECT_EQ(result.outcomes[1].state, FileOutcome::State::kCleaned);
        EXPECT_EQ(test::ReadBytes(dir / "a.sim"), kCleaned);
        EXPECT_EQ(test::ReadBytes(dir / "b.sim"), kCleaned);
    }
}

}  // namespace
}  // namespace lotmend::run
