// Writes a kestrova_server database with the large workspace the benchmarks use (50,000 vouchers,
// 20,000 items, 5,000 ledgers, the counter's shift open), for trying the client by hand at a real
// shop's size:
//   seed_large_workspace FILE            then   kestrova_server --db FILE
// It prints the demo user's e-mail and password for that file once, as the server does on a first
// start. FILE must not exist yet.
#include "large_workspace.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: seed_large_workspace FILE\n");
        return 2;
    }
    const std::string dbPath = argv[1];
    if (QFileInfo::exists(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "seed_large_workspace: %s exists already\n", argv[1]);
        return 2;
    }
    KestrovaServer seed;
    std::string error;
    if (!seed.open(dbPath, &error)) {
        std::fprintf(stderr, "seed_large_workspace: cannot open %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const DemoAccount demo = *seed.seededDemo();
    try {
        LargeWorkspace::seedMasters(dbPath, demo.dataid);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "seed_large_workspace: seeding masters failed: %s\n", e.what());
        return 1;
    }
    if (!LargeWorkspace::seedVouchersAndShift(seed, demo.dataid))
        return 1;
    std::printf("Seeded %s\nSign in as %s with password %s\n", argv[1], demo.email.c_str(), demo.password.c_str());
    return 0;
}
