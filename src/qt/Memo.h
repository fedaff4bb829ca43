#pragma once

#include <QPlainTextEdit>
#include <QStringDecoder>
#include <string_view>

#include "LogControl.h"

// The log box: a plain text edit that takes the run's lines in large pieces.
class TMemo : public QPlainTextEdit, public lotmend::form::LogControl {
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent);

protected:
    void ClearText() override;
    void AppendText(std::string_view lines) override;

private:
    QString piece_;  // the pending lines as the document takes them
    // Whole texts every time, a leading U+FEFF kept as a character like any other.
    QStringDecoder utf8_{QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom};
};
