#pragma once

#include <QPlainTextEdit>
#include <QStringDecoder>
#include <string>

// The log box. Lines added during a run are kept back and put on screen in large chunks,
// which keeps a log of millions of lines quick; FlushLines shows whatever is pending, and
// so does AddLine when megabytes are.
class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent);

    void ClearLines();
    void AddLine(const std::string& utf8Text);
    void FlushLines();

private:
    std::string pending_;  // the pending lines with their separators
    int pendingLines_ = 0;
    QString piece_;  // the pending lines as the document takes them
    // Whole texts every time, a leading U+FEFF kept as a character like any other.
    QStringDecoder utf8_{QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom};
};
