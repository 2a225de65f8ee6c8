// One fuzz target: libFuzzer's entry points over the reader that TOLVIA_FUZZ_ENTRY names
// (tests/fuzz/CMakeLists.txt builds one program per reader).
#include "OutsideInput.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const OutsideInputEntry *gEntry = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The update run and the restore's table classes expect an application object.
    static QCoreApplication app(*argc, *argv);
    gEntry = FindOutsideInputEntry(TOLVIA_FUZZ_ENTRY);
    if (!gEntry) {
        std::fprintf(stderr, "no reader named %s\n", TOLVIA_FUZZ_ENTRY);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    gEntry->Read(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
