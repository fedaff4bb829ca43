#pragma once

#include <QApplication>
#include <filesystem>
#include <vector>

// The application object, titled "Lotmend": the title captions the closing message and the
// error box. Every error that leaves an event handler ends here and is shown
// in the error box; the event loop then goes on, so the window stays usable.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    // The program's arguments, the program first, without those Qt took for itself.
    std::vector<std::filesystem::path> Arguments() const;

    bool notify(QObject* receiver, QEvent* event) override;
};
