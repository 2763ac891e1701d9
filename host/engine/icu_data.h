#pragma once
// ICU common data: a data header (its size, then the magic bytes 0xda 0x27) and the data info
// naming the format "CmnD".
#include <QByteArray>

namespace IcuData {
// The first bytes of a file needed to recognise ICU common data.
inline constexpr int kHeadSize = 16;
// True when `head` (the file's first bytes) begins ICU common data.
bool IsCommonDataHead(const QByteArray& head);
} // namespace IcuData
