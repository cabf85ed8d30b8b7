#include "gui/windows/main/SplashPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <initializer_list>

namespace kv4 {

namespace {

const QColor kBeige(238, 226, 190);
const QColor kOutline(60, 45, 30);
const QColor kCasing(214, 210, 196);
const QColor kCasingShade(170, 165, 150);
const QColor kScreen(24, 56, 40);
const QColor kPhosphor(120, 240, 140);
const QColor kShirt(40, 90, 170);
const QColor kTrousers(70, 60, 110);
const QColor kSkin(240, 196, 150);
const QColor kShoe(90, 50, 30);

// A closed outline through `corners`, in order.
QPainterPath outline(std::initializer_list<QPointF> corners) {
    QPainterPath path;
    path.moveTo(*corners.begin());
    for (auto corner = corners.begin() + 1; corner != corners.end(); ++corner)
        path.lineTo(*corner);
    path.closeSubpath();
    return path;
}

void drawMonitorHead(QPainter& p) {
    // Stand between the head and the body.
    p.setBrush(kCasingShade);
    p.drawRect(QRectF(172, 108, 28, 14));

    // Casing, a little deeper at the back.
    p.setBrush(kCasingShade);
    p.drawRoundedRect(QRectF(128, 20, 124, 96), 10, 10);
    p.setBrush(kCasing);
    p.drawRoundedRect(QRectF(122, 14, 124, 96), 10, 10);

    // Screen with the face.
    p.setBrush(kScreen);
    p.drawRoundedRect(QRectF(134, 24, 100, 70), 8, 8);
    p.setPen(QPen(kPhosphor, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(163, 48), 5, 7);
    p.drawEllipse(QPointF(205, 48), 5, 7);
    p.drawArc(QRectF(156, 46, 56, 34), 200 * 16, 140 * 16);
    p.setPen(QPen(kOutline, 2));

    // Power light and a vent on the casing.
    p.setBrush(QColor(60, 200, 60));
    p.drawEllipse(QPointF(226, 101), 3, 3);
    p.drawLine(QPointF(140, 101), QPointF(170, 101));
}

void drawBody(QPainter& p) {
    // Legs and shoes.
    p.setBrush(kTrousers);
    p.drawRect(QRectF(158, 196, 22, 52));
    p.drawRect(QRectF(192, 196, 22, 52));
    p.setBrush(kShoe);
    p.drawRoundedRect(QRectF(146, 244, 38, 14), 6, 6);
    p.drawRoundedRect(QRectF(188, 244, 38, 14), 6, 6);

    // Shirt.
    p.setBrush(kShirt);
    p.drawPath(outline({{150, 122}, {222, 122}, {232, 204}, {140, 204}}));

    // Arms reaching forward to the keyboard.
    p.setBrush(kShirt);
    p.drawPath(outline({{152, 128}, {118, 166}, {130, 176}, {160, 146}}));
    p.drawPath(outline({{220, 128}, {254, 166}, {242, 176}, {212, 146}}));
}

void drawKeyboard(QPainter& p) {
    const QRectF board(104, 160, 164, 40);
    p.setBrush(kCasing);
    p.drawRoundedRect(board, 5, 5);
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::white);
    for (int row = 0; row < 3; ++row) {
        const int keys = row == 2 ? 9 : 12;
        const qreal offset = row * 4;
        for (int k = 0; k < keys; ++k)
            p.drawRect(
                QRectF(board.left() + 8 + offset + k * 12.6, board.top() + 5 + row * 10, 9, 7));
    }
    p.drawRect(QRectF(board.left() + 124, board.top() + 25, 30, 7)); // space bar side key
    p.setPen(QPen(kOutline, 2));

    // Hands holding the keyboard by its sides.
    p.setBrush(kSkin);
    p.drawEllipse(QPointF(108, 176), 10, 9);
    p.drawEllipse(QPointF(264, 176), 10, 9);
}

QPixmap paintPicture() {
    QPixmap pixmap(kSplashPictureWidth, kSplashPictureHeight);
    pixmap.fill(kBeige);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The figure stands on the right, leaving room for the title and the credit lines.
    p.translate(110, 34);
    p.scale(0.85, 0.85);
    p.setPen(QPen(kOutline, 2));

    // A soft shadow on the ground.
    p.setBrush(QColor(220, 205, 165));
    p.drawEllipse(QRectF(120, 248, 132, 18));

    drawBody(p);
    drawMonitorHead(p);
    drawKeyboard(p);
    return pixmap;
}

} // namespace

QPixmap SplashPicture() {
    static const QPixmap picture = paintPicture();
    return picture;
}

} // namespace kv4
