#include "engine/icu_data.h"

bool IcuData::IsCommonDataHead(const QByteArray& head)
{
    if (head.size() < kHeadSize)
        return false;
    const auto* b = reinterpret_cast<const unsigned char*>(head.constData());
    if (b[2] != 0xda || b[3] != 0x27)
        return false;
    // Header size as written by the data's own byte order (byte 8 of the data info).
    const bool bigEndian = b[8] != 0;
    const int headerSize = bigEndian ? (b[0] << 8 | b[1]) : (b[1] << 8 | b[0]);
    if (headerSize < kHeadSize)
        return false;
    return b[12] == 'C' && b[13] == 'm' && b[14] == 'n' && b[15] == 'D';
}
