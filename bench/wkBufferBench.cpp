// Writing stitch data: 1,000,000 five-byte records (a flag byte, then x and
// y as signed 16-bit little-endian values) through the byte buffer.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/wkBuffer.h"

namespace {

constexpr int kStitchRecords = 1000000;
constexpr size_t kStitchRecordSize = 5;  // bytes: flag, x (2), y (2)

void appendStitches(wkBuffer& buffer) {
    for (int i = 0; i < kStitchRecords; ++i) {
        // The flag cycles 0, 1, 2, 3; x runs from -1000 to 1000 (i % 2001 is 0..2000) and y from
        // 1000 down to -776 (i % 1777 is 0..1776), so both always fit in 16 bits.
        buffer.appendU8(static_cast<uint8_t>(i & 0x03));
        buffer.appendS16(static_cast<int16_t>(i % 2001 - 1000));
        buffer.appendS16(static_cast<int16_t>(1000 - i % 1777));
    }
}

void BM_wkBufferStitchRecords(benchmark::State& state) {
    for (auto _ : state) {
        wkBuffer buffer;
        appendStitches(buffer);
        benchmark::DoNotOptimize(buffer.getData());
    }
    // Counted in 64 bits: each iteration writes 1,000,000 × 5 = 5,000,000 bytes.
    state.SetBytesProcessed(state.iterations() * kStitchRecords * static_cast<int64_t>(kStitchRecordSize));
}
BENCHMARK(BM_wkBufferStitchRecords)->Unit(benchmark::kMillisecond);

void BM_wkBufferStitchRecordsReserved(benchmark::State& state) {
    for (auto _ : state) {
        wkBuffer buffer;
        // Same records with the full 5,000,000 bytes requested up front, so comparing with the
        // benchmark above shows what growing the buffer during appends costs.
        buffer.reserve(kStitchRecords * kStitchRecordSize);
        appendStitches(buffer);
        benchmark::DoNotOptimize(buffer.getData());
    }
    state.SetBytesProcessed(state.iterations() * kStitchRecords * static_cast<int64_t>(kStitchRecordSize));
}
BENCHMARK(BM_wkBufferStitchRecordsReserved)->Unit(benchmark::kMillisecond);

}  // namespace
