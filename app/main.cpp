// Program start: the application object, the one window, the event loop.

#include <QApplication>

#include "arena_form.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Colonyx"));
    colonyx::TfrmArena frmArena;
    frmArena.show();
    return QApplication::exec();
}
