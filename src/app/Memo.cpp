#include "Memo.h"

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    // The log is written by the program; an undo history of it would only cost memory.
    setUndoRedoEnabled(false);
}

void TMemo::ClearLines() {
    pending_.clear();
    clear();
}

void TMemo::AddLine(const std::string& utf8Text) {
    pending_ += utf8Text;
    pending_ += '\n';
}

void TMemo::FlushLines() {
    if (pending_.empty()) return;
    pending_.pop_back();  // appendPlainText starts a new line itself
    appendPlainText(QString::fromStdString(pending_));
    pending_.clear();
    moveCursor(QTextCursor::End);  // like a memo that was added to: the newest line in view
}
