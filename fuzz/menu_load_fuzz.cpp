// Fuzz target of the menu loader (libFuzzer): any bytes as a menu file must
// load or fail with a code, never crash, hang or read out of bounds. A file
// that loads must save and load again to the same model and the same bytes,
// and the store must count exactly the items in its lists.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/table.h"
#include "menu/item_store.h"
#include "menu/menu_file.h"
#include "menu/menu_writer.h"
#include "platform/dos/dos.h"

namespace {

std::string root;

void WriteHostFile(const std::string& name, const void* data, std::size_t size) {
    std::string path = root + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

// Every list is linked both ways and the lists hold ItemCount records.
void CheckStore() {
    std::int32_t count = 0;
    for (int page = 1; page <= menu::PageCount; ++page) {
        const menu::MenuItem* prev = nullptr;
        for (const menu::MenuItem* i = At(menu::Model.PageItems, page); i != nullptr; i = i->Next) {
            if (i->Prev != prev || !i->Shown) std::abort();
            prev = i;
            ++count;
        }
    }
    if (count != menu::Model.ItemCount) std::abort();
}

void RemoveFiles() {
    for (const char* name : {"/FUZZ.MNU", "/SAVED.MNU"})
        std::remove((root + name).c_str());
    ::rmdir(root.c_str());
}

} // namespace

// A temporary directory, mapped as drive C:, holds the file under test. It
// lies in memory where the host allows: a disk file system flushes a file
// rewritten in place on every close, which slows each run a hundredfold.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char inMemory[] = "/dev/shm/tessaron-fuzz-XXXXXX";
    char onDisk[] = "/tmp/tessaron-fuzz-XXXXXX";
    char* pattern = mkdtemp(inMemory);
    if (pattern == nullptr) pattern = mkdtemp(onDisk);
    if (pattern == nullptr) std::abort();
    root = pattern;
    setenv("TS_DRIVES", ("C=" + root).c_str(), 1);
    dos::Init();
    std::atexit(RemoveFiles);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteHostFile("FUZZ.MNU", data, size);
    menu::ClearMenu();
    bool loaded = menu::LoadMenu("C:\\FUZZ.MNU");
    if (menu::Model.MenuModified) std::abort();
    if (!loaded) {
        if (menu::Model.ItemCount != 0 || menu::Model.MenuFileTime != 0) std::abort();
    } else {
        CheckStore();
        std::string first;
        menu::FormatMenu(first);
        WriteHostFile("SAVED.MNU", first.data(), first.size());
        menu::ClearMenu();
        if (!menu::LoadMenu("C:\\SAVED.MNU")) std::abort();
        CheckStore();
        std::string second;
        menu::FormatMenu(second);
        if (first != second) std::abort();
    }
    menu::ClearMenu();
    if (menu::Model.ItemCount != 0) std::abort();
    return 0;
}
