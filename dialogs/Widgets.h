#pragma once
#include "controls/FaceLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>

namespace quilo::ui {

// Small builders for the dialogs' controls: green on black, the tool
// windows' font, placed in pixels. Labels are the ones every window uses.
using quilo::Label;
QLineEdit* TextBox(QWidget* parent, const char* name, const QString& text, QRect at);
QPushButton* Button(QWidget* parent, const char* name, const QString& text, QRect at);
constexpr int FromTwips(int twips) { return (twips + 7) / 15; }
QRect TwipsRect(int left, int top, int width, int height);

} // namespace quilo::ui
