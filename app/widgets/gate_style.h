#pragma once
// The sign-in screens and their dialogs style themselves with the shared kit.
#include "widgets/style_kit.h"

#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QWidget>

namespace GateStyle = StyleKit;
