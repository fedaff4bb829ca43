#pragma once

#include <QProgressBar>

#include "ProgressBarControl.h"

// The progress bar: the shared range and drawing rules on a Qt progress bar.
class TProgressBar : public QProgressBar, public lotmend::form::ProgressBarControl {
    Q_OBJECT

public:
    explicit TProgressBar(QWidget* parent);

    void EnablePainting(bool enabled) override { setUpdatesEnabled(enabled); }

protected:
    void DrawStep(int step) override { setValue(step); }
};
