/*
 * Types the two paths into the caller's window, runs it with every box answered, and sums up the
 * boxes, an escaped error and the time in a WindowRunResult.
 */
#include "WindowRunDriver.h"

#include <QLineEdit>
#include <chrono>
#include <exception>

#include "MainFrm.h"
#include "ModalBoxAnswer.h"

namespace lotmend::test {

WindowRunResult RunWindowOnce(TfrmMain& form, const QString& input, const QString& output) {
    form.Edit1->setText(input);
    form.Edit2->setText(output);
    WindowRunResult result;
    // A file that is there is replaced, as the user who typed its name meant.
    ModalBoxAnswer answer({}, QMessageBox::Yes);
    const auto start = std::chrono::steady_clock::now();
    try {
        // Called directly, not through a click, so an exception reaches the catch below.
        form.Button3Click();
    } catch (const std::exception& error) {
        result.error = error.what();
    }
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::vector<SeenBox> seen = answer.Seen();
    // Leaves out a leading replace question: question and closing message then count as one box,
    // as the check below requires.
    if (!seen.empty() && seen.front().question) seen.erase(seen.begin());
    result.endedWithClosingMessage =
        result.error.empty() && seen.size() == 1 && seen.front().icon == QMessageBox::NoIcon;
    return result;
}

}  // namespace lotmend::test
