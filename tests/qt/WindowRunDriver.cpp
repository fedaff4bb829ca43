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
    ModalBoxAnswer answer;
    const auto start = std::chrono::steady_clock::now();
    try {
        form.Button3Click();
    } catch (const std::exception& error) {
        result.error = error.what();
    }
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.endedWithClosingMessage = result.error.empty() && answer.Seen().size() == 1 &&
                                     answer.Seen().front().icon == QMessageBox::NoIcon;
    return result;
}

}  // namespace lotmend::test
