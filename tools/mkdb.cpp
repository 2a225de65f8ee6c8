// Usage: tolvia_mkdb OUTPUT.db3 FILE.sql...
// Writes a fresh database made of the given SQL files; the output appears only when all succeeded.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.db3 FILE.sql...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path output = argv[1];
    const std::filesystem::path partial = output.string() + ".part";
    std::filesystem::create_directories(output.parent_path());
    std::filesystem::remove(partial);

    sqlite3 *db = nullptr;
    if (sqlite3_open(partial.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "cannot create %s\n", partial.c_str());
        return 1;
    }
    sqlite3_exec(db, "PRAGMA page_size=4096; PRAGMA encoding='UTF-8';", nullptr, nullptr, nullptr);
    int rc = 0;
    for (int i = 2; i < argc && rc == 0; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        char *error = nullptr;
        if (!in || sqlite3_exec(db, text.str().c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", argv[i], error ? error : "cannot read");
            sqlite3_free(error);
            rc = 1;
        }
    }
    sqlite3_close(db);
    if (rc == 0)
        std::filesystem::rename(partial, output);
    else
        std::filesystem::remove(partial);
    return rc;
}
