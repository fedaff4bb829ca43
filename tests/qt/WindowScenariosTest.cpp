/*
 * Lets the shared window scenarios run against the Qt window by implementing WindowDriver with
 * real clicks and text changes. Dialog answers are queued before the click that opens the dialog,
 * message boxes are answered by a timer while the click is still being handled, and opened pages
 * are captured as bytes. Each scenario gets a new window and a new temporary folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <deque>
#include <filesystem>
#include <optional>

#include "Button.h"
#include "FileList.h"
#include "FormDriver.h"
#include "MainFrm.h"
#include "Memo.h"
#include "ProgressBar.h"
#include "ModalBoxAnswer.h"
#include "TestSupport.h"
#include "WindowScenarios.h"

namespace lotmend::test {
namespace {

namespace fs = std::filesystem;

QString Q(const fs::path& path) { return QString::fromStdString(path.u8string()); }
fs::path PathOf(const QString& text) { return fs::u8path(text.toStdString()); }

// The Qt window, shown off screen, as the scenarios use it.
class QtWindow final : public WindowDriver {
public:
    QtWindow()
        : form_(
              [this](QFileDialog&) -> std::optional<QString> {
                  // A dialog for which nothing was queued counts as cancelled.
                  if (dialogAnswers_.empty()) return std::nullopt;
                  const QString answer = dialogAnswers_.front();
                  dialogAnswers_.pop_front();
                  return answer;
              },
              [this](const fs::path& page) { pages_.push_back(ReadBytes(page)); }) {
        form_.show();
    }

    void TypeInput(const fs::path& text) override { form_.Edit1->setText(Q(text)); }
    void TypeOutput(const fs::path& text) override { form_.Edit2->setText(Q(text)); }
    fs::path InputBox() override { return PathOf(form_.Edit1->text()); }
    fs::path OutputBox() override { return PathOf(form_.Edit2->text()); }
    void PickInputs(const std::vector<fs::path>& files) override {
        // The dialog runner returns one string, so the files are packed into it in the form the
        // input box uses. If the click opened no dialog, the answer would stay queued for the next
        // one.
        dialogAnswers_.push_back(Q(fs::path(form::WriteFileList(files))));
        ClickAndSettle(*form_.Button1);
    }
    void PickOutput(const fs::path& path) override {
        dialogAnswers_.push_back(Q(path));
        ClickAndSettle(*form_.Button2);
    }
    void GiveFiles(const std::vector<fs::path>& files) override {
        std::vector<fs::path> arguments = {"lotmend"};
        arguments.insert(arguments.end(), files.begin(), files.end());
        form_.TakeArguments(arguments);
    }
    std::vector<ShownBox> Run(const std::function<bool(const ShownBox&)>& answer) override {
        std::vector<bool> barsFull;
        // Called once for each box right after it is recorded, so barsFull[i] belongs to
        // Seen()[i]. The bar has to be read while the box is up, not after the run.
        ModalBoxAnswer boxes([&] {
            barsFull.push_back(form_.ProgressBar1->value() == form_.ProgressBar1->maximum());
        });
        // Asked only for Yes/No questions; other boxes get OK. The box passed here does not have
        // barFull filled in yet.
        boxes.AnswerQuestionsWith([&](const SeenBox& seen) { return answer(Shown(seen)); });
        ClickAndSettle(*form_.Button3);
        std::vector<ShownBox> shown;
        for (std::size_t i = 0; i < boxes.Seen().size(); ++i) {
            shown.push_back(Shown(boxes.Seen()[i]));
            shown.back().barFull = i < barsFull.size() && barsFull[i];
        }
        return shown;
    }
    std::string Log() override { return form_.Memo1->toPlainText().toStdString(); }
    bool PageButtonEnabled() override { return form_.Button4->isEnabled(); }
    std::vector<std::string> OpenPage() override {
        // Drops pages from earlier clicks, so a disabled button gives an empty result.
        pages_.clear();
        ClickAndSettle(*form_.Button4);
        return pages_;
    }

    std::string ReplaceQuestion(const fs::path& file) const override {
        // Looked up through Qt, so the expected text follows whatever translation is installed.
        // The source text must match Qt's own exactly, or the lookup returns it untranslated.
        return QCoreApplication::translate("QFileDialog",
                                           "%1 already exists.\nDo you want to replace it?")
            .arg(Q(file))
            .toStdString();
    }
    fs::path Device() const override { return "/dev/null"; }
    std::optional<fs::path> OtherNameOf(const fs::path& file) override {
        const fs::path link = file.parent_path() / "link.sim";
        // A hard link is a second name for the same file that resolving the path cannot reveal. It
        // fails if link.sim already exists.
        if (::link(file.c_str(), link.c_str()) != 0) return std::nullopt;
        return link;
    }
    std::optional<fs::path> ShortNameOf(const fs::path&) override { return std::nullopt; }

private:
    static ShownBox Shown(const SeenBox& seen) {
        return {seen.text.toStdString(), seen.question, seen.icon == QMessageBox::Warning,
                seen.icon == QMessageBox::Critical};
    }

    // These two stand before form_ because its callbacks use them: members are built in this order
    // and destroyed in reverse.
    std::deque<QString> dialogAnswers_;
    std::vector<std::string> pages_;  // opened by 図...
    TfrmMain form_;
};

// The fixture hides the scenario type of the same name, so the parameter type is written with its
// namespace.
class WindowScenario : public testing::TestWithParam<lotmend::test::WindowScenario> {};

TEST_P(WindowScenario, GivesTheCarefulResult) {
    TempDir dir;
    QtWindow window;
    GetParam().run(window, dir.Path());
}

// Scenario names become test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(QtWindow, WindowScenario, testing::ValuesIn(WindowScenarios()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lotmend::test
