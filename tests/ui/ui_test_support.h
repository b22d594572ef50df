#pragma once

// Small arena fixtures and helpers shared by the window tests.

#include <cstring>
#include <functional>
#include <ostream>
#include <memory>
#include <string>

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include "tiles.h"
#include "world.h"

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace colonyx::test {

// A world with ground everywhere (food of amount 90 unless a test says
// otherwise), no ants, no eggs, no scent.
inline std::unique_ptr<World> MakeGroundWorld(uint64_t seed = 7) {
    auto world = std::make_unique<World>(seed);
    world->GenerateNew();
    for (int32_t x = 0; x < ArenaSize; ++x) {
        for (int32_t y = 0; y < ArenaSize; ++y) world->PutGround({x, y}, new TFood(*world, 90));
    }
    return world;
}

inline TAnt* PlaceAnt(World& world, TPoint cell, uint8_t team, uint8_t heading, int32_t energy = 500) {
    auto* ant = new TAnt(world, energy, team);
    ant->FHeading = heading;
    ant->FPos = cell;
    world.PutAnt(cell, ant);
    return ant;
}

inline TEgg* PlaceEgg(World& world, TPoint cell, uint8_t team, int32_t countdown, int32_t energy = 100) {
    auto egg = std::make_unique<TEgg>(world, energy, team, cell);
    egg->FValue = countdown;
    TEgg* raw = egg.get();
    world.EggList.Add(std::move(egg));
    return raw;
}

inline void NameTeam(World& world, uint8_t team, const std::string& name) {
    TShortString& s = world.AISlots[team].Info.Name;
    s.length = static_cast<uint8_t>(name.size());
    std::memcpy(s.chars, name.data(), name.size());
}

// Watches for the program's modal message boxes and hands each one to
// `handle`, which closes it (return true) or keeps it open for another look.
class MessageBoxWatcher {
public:
    explicit MessageBoxWatcher(std::function<bool(QMessageBox&)> handle) : handle_(std::move(handle)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) return;
            if (box != current_) {
                current_ = box;
                ++seen_;
            }
            if (handle_(*box)) {
                box->accept();
                current_ = nullptr;
            }
        });
        timer_.start();
    }

    int seen() const { return seen_; }

private:
    std::function<bool(QMessageBox&)> handle_;
    QTimer timer_;
    QMessageBox* current_ = nullptr;
    int seen_ = 0;
};

}  // namespace colonyx::test
