// Build tool: writes the ICU common data that a system ICU data library exports as one symbol
// (for example icudt72_dat in libicudata.so.72) to a file.
//   extract_icu_data <library> <symbol> <output>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <string>

int main(int argc, char** argv)
{
    // Exit status 2 means wrong usage, and 1 means any other failure.
    if (argc != 4) {
        std::fprintf(stderr, "usage: extract_icu_data <library> <symbol> <output>\n");
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "extract_icu_data: %s\n", dlerror());
        return 1;
    }
    void* data = dlsym(library, argv[2]);
    Dl_info info{};
    void* entry = nullptr;
    // With RTLD_DL_SYMENT, dladdr1 yields the ELF symbol entry, whose st_size gives the data's
    // byte length; dlsym gives only the address.
    const bool found = data && dladdr1(data, &info, &entry, RTLD_DL_SYMENT) && entry;
    const auto* symbol = static_cast<const ElfW(Sym)*>(entry);
    // Fewer than 16 bytes cannot hold the header bytes checked next.
    if (!found || !symbol
        || symbol->st_size < 16) {
        std::fprintf(stderr, "extract_icu_data: %s has no data symbol %s\n", argv[1], argv[2]);
        return 1;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (bytes[2] != 0xda || bytes[3] != 0x27 || std::memcmp(bytes + 12, "CmnD", 4) != 0) {
        std::fprintf(stderr, "extract_icu_data: %s is not ICU common data\n", argv[2]);
        return 1;
    }
    // Writing to a ".part" file and then renaming it keeps a half-written file from ever appearing
    // at the output path.
    const std::string temporary = std::string(argv[3]) + ".part";
    FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) {
        std::perror(temporary.c_str());
        return 1;
    }
    const size_t size = symbol->st_size;
    const bool written = std::fwrite(bytes, 1, size, out) == size;
    // The fclose result is checked too, because buffered bytes may fail to write only when
    // flushed; on any failure the temporary file is removed.
    if (std::fclose(out) != 0 || !written || std::rename(temporary.c_str(), argv[3]) != 0) {
        std::perror(argv[3]);
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
