/*
 * A widget that runs its onPaint callback, then draws the shared picture at its origin; any
 * callback left unset is skipped.
 */
#include "field_box.h"

#include <cmath>

#include <QMouseEvent>
#include <QPainter>

namespace colonyx {

FieldBox::FieldBox(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // the picture covers every pixel
    // With tracking on, moves arrive even when no button is held.
    setMouseTracking(true);
}

void FieldBox::paintEvent(QPaintEvent*) {
    if (onPaint) onPaint();
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void FieldBox::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    // Flooring rather than truncating sends -0.5 to pixel -1, which is outside the field, instead
    // of pixel 0.
    if (onMouseMove) onMouseMove(QPoint(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y()))));
}

void FieldBox::leaveEvent(QEvent*) {
    if (onLeave) onLeave();
}

}  // namespace colonyx
