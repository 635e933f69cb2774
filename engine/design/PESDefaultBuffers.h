#pragma once
// The constant blocks from which a PES file is composed in memory around
// bare stitch bytes (stitch-glyph text): a 95-byte version 1 PES part
// without segments, a 532-byte PEC header for one colour and no stitch
// bytes, and the bordered blank thumbnail. PES::getDefaultHeader() and its
// siblings hand out copies of them, built on first use.

#include "engine/core/wkBuffer.h"

constexpr size_t kDefaultPESHeaderSize = 95;  // bytes, also its PEC offset

wkBuffer PES_CreatePES1DefaultHeaderBuffer();
wkBuffer PES_CreatePECDefaultHeaderBuffer();
wkBuffer PES_CreateThumbnailDefaultBuffer();

// Parts of the default PES part and PEC header.
void PES_encodePES1DefaultHeader(wkBuffer& buf);
void PES_encodeDefaultCEmbOne(wkBuffer& buf);
void PES_encodeDefaultCSewSegHeader(wkBuffer& buf);
void PES_encodeDefaultPEC(wkBuffer& out);
