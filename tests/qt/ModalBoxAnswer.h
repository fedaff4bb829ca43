#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <vector>

namespace lotmend::test {

// What a message box showed.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    int buttonCount;
    QString fontFamily;     // the family the box's text is really drawn in
    bool question = false;  // its buttons are Yes and No, No the default
};

// Answers every modal message box that opens while it lives: records the box, calls
// beforeOk (to look at the window while the box is up) and presses OK, or for a question
// `questionAnswer` (Yes or No). Create it right before the call that opens a box.
class ModalBoxAnswer {
public:
    explicit ModalBoxAnswer(std::function<void()> beforeOk = {},
                            QMessageBox::StandardButton questionAnswer = QMessageBox::No)
        : beforeOk_(std::move(beforeOk)), questionAnswer_(questionAnswer) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(5);
    }

    const std::vector<SeenBox>& Seen() const { return seen_; }
    // Each question is answered by `answer` instead (true: Yes), called while it is up.
    void AnswerQuestionsWith(std::function<bool(const SeenBox&)> answer) {
        answerWith_ = std::move(answer);
    }

private:
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        const bool question =
            box->button(QMessageBox::Yes) != nullptr &&
            static_cast<QAbstractButton*>(box->defaultButton()) == box->button(QMessageBox::No);
        seen_.push_back({box->windowTitle(), box->text(), box->icon(),
                         static_cast<int>(box->buttons().size()), QFontInfo(box->font()).family(),
                         question});
        if (beforeOk_) beforeOk_();
        QMessageBox::StandardButton questionAnswer = questionAnswer_;
        if (question && answerWith_)
            questionAnswer = answerWith_(seen_.back()) ? QMessageBox::Yes : QMessageBox::No;
        QAbstractButton* answer = box->button(
            box->button(QMessageBox::Yes) != nullptr ? questionAnswer : QMessageBox::Ok);
        if (answer != nullptr) answer->click();
    }

    std::function<void()> beforeOk_;
    QMessageBox::StandardButton questionAnswer_;
    std::function<bool(const SeenBox&)> answerWith_;
    std::vector<SeenBox> seen_;
    QTimer timer_;
};

}  // namespace lotmend::test
