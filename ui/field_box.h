#pragma once

// The paint surface of the field: asks its owner to compose the picture on
// every paint, copies it in one piece, and passes pointer moves on.

#include <functional>

#include <QImage>
#include <QPoint>
#include <QWidget>

namespace colonyx {

class FieldBox : public QWidget {
public:
    FieldBox(const QImage& picture, QWidget* parent);

    std::function<void()> onPaint;                // compose the picture before it is copied
    std::function<void(QPoint)> onMouseMove;      // pointer position in field pixels
    std::function<void()> onLeave;                // the pointer left the field

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    const QImage& picture_;
};

}  // namespace colonyx
