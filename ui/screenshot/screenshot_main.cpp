// colonyx-screenshot PLUGIN_FOLDER OUTPUT.png [STEPS] [SEED]
//
// Opens the program's window on PLUGIN_FOLDER, selects every listed plug-in,
// presses Load, runs STEPS steps (default 300) from the arena that SEED
// (default 2) generates, points the inspector at an ant, unchecks Pause and
// saves what the display shows of the window. scripts/screenshot.sh runs it under Xvfb.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "arena_form.h"
#include "field_box.h"
#include "field_renderer.h"

namespace {

constexpr int DefaultSteps = 300;
constexpr uint64_t DefaultSeed = 2;

void settle(int ms) {
    QTimer pause;
    pause.setSingleShot(true);
    pause.start(ms);
    while (pause.isActive()) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The pixel at the middle of the first cell, in scan order, that holds an ant.
std::optional<QPoint> someAnt(colonyx::World& world) {
    for (int x = 0; x < colonyx::ArenaSize; ++x) {
        for (int y = 0; y < colonyx::ArenaSize; ++y) {
            if (world.AntMap[x][y] != nullptr) {
                return QPoint(x * colonyx::CellPixels + 4, y * colonyx::CellPixels + 4);
            }
        }
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Colonyx"));
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PLUGIN_FOLDER OUTPUT.png [STEPS] [SEED]\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const QString output = QString::fromLocal8Bit(argv[2]);
    const int steps = argc > 3 ? std::atoi(argv[3]) : DefaultSteps;
    const uint64_t seed = argc > 4 ? std::strtoull(argv[4], nullptr, 10) : DefaultSeed;

    colonyx::TfrmArena form(folder);
    form.show();
    settle(500);
    if (form.flsAIs->count() == 0) {
        std::fprintf(stderr, "no plug-ins (*.so) in %s: build the sample AIs first\n", folder.c_str());
        return 1;
    }

    // A load failure would open a message box; report it and go on.
    bool loadFailed = false;
    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, [&loadFailed] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::fprintf(stderr, "message box: %s\n", box->text().toLocal8Bit().constData());
            loadFailed = true;
            box->accept();
        }
    });
    boxes.start(50);

    form.chkPause->click();  // the steps below are counted, not timed
    form.flsAIs->selectAll();
    form.world().random.reseed(seed);
    form.btnLoad->click();
    for (int i = 1; i < steps; ++i) {
        form.btnStep->click();
        if (i % 20 == 0) QApplication::processEvents();
    }
    if (const std::optional<QPoint> at = someAnt(form.world())) {
        QMouseEvent move(QEvent::MouseMove, *at, form.pbxField->mapToGlobal(*at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(form.pbxField, &move);
    }
    settle(300);
    form.chkPause->click();  // running again, as a user would watch it
    settle(50);

    const QPixmap shot = form.screen()->grabWindow(form.winId());
    if (shot.isNull() || !shot.save(output)) {
        std::fprintf(stderr, "could not grab the window or write %s\n", argv[2]);
        return 1;
    }
    std::printf("%s: %dx%d, %d plug-ins, step %d\n", argv[2], shot.width(), shot.height(),
                static_cast<int>(form.flsAIs->selectedItems().size()), form.world().StepCount);
    return loadFailed ? 1 : 0;
}
