/*
 * Appends a long coordinate's two bytes to a buffer, flag byte first.
 */
#include "engine/design/PECStitchCodec.h"

void PEC_appendLong(wkBuffer& buf, int value, uint8_t flags) {
    uint8_t b[2];
    PEC_longBytes(value, flags, b);
    buf.appendU8(b[0]);
    buf.appendU8(b[1]);
}
