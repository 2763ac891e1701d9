// The host's rules that need no window: DPI scaling, command-line texts, the frame decision from
// the user's setting, the debugger probe, the ICU data check and the icon's stored pixels.
#include "engine/icu_data.h"
#include "fake_host.h"
#include "host_utils.h"
#include "platform/linux_platform.h"
#include "test_main.h"
#include "win32_window.h"

#include <QFile>
#include <QTest>

using Platform::LinuxRules::DwordFromSettingsText;

// QTest::addColumn needs std::vector<std::string> registered with the meta-type system for
// commandLineArgs_data.
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {
// Each part is bracketed and the parts joined with commas, so an empty argument stays visible:
// {"", "x"} gives "[],[x]", and no parts give an empty array.
QByteArray Join(const std::vector<std::string>& parts)
{
    QByteArrayList out;
    for (const std::string& p : parts)
        out << ("[" + QByteArray::fromStdString(p) + "]");
    return out.join(',');
}
} // namespace

class TestHostRules : public QObject {
    Q_OBJECT
private slots:
    // The rows expect each value scaled by dpi/96 and truncated: at 120, 10 becomes 12.5 and then
    // 12 while 1280 becomes exactly 1600; at 110, 10 gives about 11.46 and so 11, 1280 gives
    // 1466.67 and so 1466, and 720 gives exactly 825.
    void windowRectForDpi_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("96 (100 %)") << 96 << QRect(10, 10, 1280, 720);
        QTest::newRow("120 (125 %): 12.5 truncated") << 120 << QRect(12, 12, 1600, 900);
        QTest::newRow("144 (150 %)") << 144 << QRect(15, 15, 1920, 1080);
        QTest::newRow("168 (175 %)") << 168 << QRect(17, 17, 2240, 1260);
        QTest::newRow("192 (200 %)") << 192 << QRect(20, 20, 2560, 1440);
        QTest::newRow("72 (75 %)") << 72 << QRect(7, 7, 960, 540);
        QTest::newRow("110: every value truncated") << 110 << QRect(11, 11, 1466, 825);
    }
    void windowRectForDpi()
    {
        QFETCH(int, dpi);
        QFETCH(QRect, expected);
        // Every row scales the same rect, 10,10 with 1280 × 720.
        QCOMPARE(ScaledWindowRect(QPoint(10, 10), QSize(1280, 720), dpi), expected);
    }

    // The rows expect a size larger than the free area to shrink to it and a rect that overhangs
    // an edge to move back inside, position and size otherwise kept: 1289 wide is one short of 10
    // + 1280, so x goes from 10 to 9; with the area ending at y 0, the bottom must end there, so y
    // becomes -720.
    void windowRectFitsTheFreeArea_data()
    {
        QTest::addColumn<QRect>("wanted");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        const QRect usual(10, 10, 1280, 720);
        QTest::newRow("fits: kept") << usual << QRect(0, 0, 1920, 1080) << usual;
        QTest::newRow("fits to the last pixel") << usual << QRect(0, 0, 1290, 730) << usual;
        QTest::newRow("one pixel too narrow: moved left") << usual << QRect(0, 0, 1289, 730) << QRect(9, 10, 1280, 720);
        QTest::newRow("1024x700: the whole free area") << usual << QRect(0, 0, 1024, 700) << QRect(0, 0, 1024, 700);
        QTest::newRow("wide but short: height cut, x kept") << usual << QRect(0, 0, 1920, 600) << QRect(10, 0, 1280, 600);
        QTest::newRow("narrow but tall: width cut, y kept") << usual << QRect(0, 0, 1000, 1080) << QRect(0, 10, 1000, 720);
        QTest::newRow("panel on top: below it") << usual << QRect(0, 40, 1920, 1040) << QRect(10, 40, 1280, 720);
        QTest::newRow("panel on the left: beside it") << usual << QRect(64, 0, 1856, 1080) << QRect(64, 10, 1280, 720);
        QTest::newRow("second monitor to the right") << usual << QRect(1920, 0, 1024, 700) << QRect(1920, 0, 1024, 700);
        QTest::newRow("monitor above the origin") << usual << QRect(-200, -900, 1600, 900) << QRect(10, -720, 1280, 720);
        QTest::newRow("no monitor known: as wanted") << usual << QRect() << usual;
    }
    void windowRectFitsTheFreeArea()
    {
        QFETCH(QRect, wanted);
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        const QRect fitted = FitWindowRect(wanted, available);
        QCOMPARE(fitted, expected);
        // An empty QRect contains nothing, so containment is checked only when a free area is
        // known.
        if (!available.isEmpty())
            QVERIFY(available.contains(fitted));
    }

    // The rows expect valid UTF-8 to pass through unchanged, any invalid input to give an empty
    // string rather than the valid part before it ("abc" and a bad byte give nothing), and more
    // than 32767 units to be cut to that length.
    void wideToUtf8_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("ascii") << QByteArray("--verbose") << QByteArray("--verbose");
        QTest::newRow("empty") << QByteArray("") << QByteArray("");
        QTest::newRow("blank inside, already one argument") << QByteArray("two words") << QByteArray("two words");
        QTest::newRow("arabic") << QByteArray("\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7")
                                << QByteArray("\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7");
        QTest::newRow("four-byte character") << QByteArray("\xf0\x9f\x93\x92") << QByteArray("\xf0\x9f\x93\x92");
        QTest::newRow("lone invalid byte") << QByteArray("\xff") << QByteArray("");
        QTest::newRow("invalid byte after text") << QByteArray("abc\xff") << QByteArray("");
        QTest::newRow("latin-1 text") << QByteArray("caf\xe9") << QByteArray("");
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << QByteArray("");
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << QByteArray("");
        QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << QByteArray("");
        QTest::newRow("cut-off sequence") << QByteArray("\xe2\x82") << QByteArray("");
        // 40000 characters come back as the first 32767, not as an empty string: the length limit
        // truncates, only bad encoding empties.
        QTest::newRow("longer than 32767 units") << QByteArray(40000, 'a') << QByteArray(32767, 'a');
    }
    void wideToUtf8()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QCOMPARE(QByteArray::fromStdString(WideToUtf8(input.constData())), expected);
    }
    // A null pointer gives an empty string, the same as an empty input.
    void wideToUtf8OfNothingIsEmpty() { QCOMPARE(WideToUtf8(nullptr), std::string()); }

    // The rows expect the first element to be dropped as the program name, even an invalid one,
    // each later argument kept in its place with an invalid one as an empty string, and no
    // arguments when the command line cannot be split.
    void commandLineArgs_data()
    {
        QTest::addColumn<bool>("splits");
        QTest::addColumn<std::vector<std::string>>("commandLine");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("cannot be split") << false << std::vector<std::string>{} << QByteArray();
        QTest::newRow("program name only") << true << std::vector<std::string>{"kestrova_app"} << QByteArray();
        QTest::newRow("arguments in order")
            << true << std::vector<std::string>{"kestrova_app", "a", "two words", "b"}
            << QByteArray("[a],[two words],[b]");
        QTest::newRow("empty argument kept")
            << true << std::vector<std::string>{"kestrova_app", "", "x"} << QByteArray("[],[x]");
        QTest::newRow("invalid argument becomes empty")
            << true << std::vector<std::string>{"kestrova_app", "\xff\xfe", "ok"} << QByteArray("[],[ok]");
        QTest::newRow("invalid program name dropped as usual")
            << true << std::vector<std::string>{"\xff", "ok"} << QByteArray("[ok]");
    }
    void commandLineArgs()
    {
        QFETCH(bool, splits);
        QFETCH(std::vector<std::string>, commandLine);
        QFETCH(QByteArray, expected);
        QStringList log;
        FakePlatform platform(&log);
        // With splits false the fake platform's command line is nullopt, the case where no list
        // could be made.
        platform.commandLine = splits ? std::optional(commandLine) : std::nullopt;
        QCOMPARE(Join(CommandLineArgsUtf8(platform)), expected);
    }

    // SplitProcCommandLine reads the NUL-separated layout of /proc/<pid>/cmdline: a final NUL ends
    // the last argument without adding an empty one, a missing final NUL still yields it, and two
    // NULs in a row mark an empty argument. The explicit lengths 11 and 8 keep the embedded NULs a
    // plain char pointer would cut at.
    void procCommandLine_data()
    {
        QTest::addColumn<QByteArray>("cmdline");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("program and arguments") << QByteArray("prog\0a\0b c\0", 11) << QByteArray("[prog],[a],[b c]");
        QTest::newRow("empty last argument") << QByteArray("prog\0a\0\0", 8) << QByteArray("[prog],[a],[]");
        QTest::newRow("no final NUL") << QByteArray("prog") << QByteArray("[prog]");
        QTest::newRow("nothing") << QByteArray() << QByteArray();
    }
    void procCommandLine()
    {
        QFETCH(QByteArray, cmdline);
        QFETCH(QByteArray, expected);
        QCOMPARE(Join(Platform::LinuxRules::SplitProcCommandLine(cmdline)), expected);
    }

    // The user's setting as the settings file holds it, and the frame that follows from it.
    void darkFrameDecision_data()
    {
        // The rows expect 0 to mean dark and any other whole number up to 4294967295 light; a
        // text, a boolean, null, 0.0, a negative number, 2^32, text that is not a JSON object and
        // an empty file all leave the frame untouched.
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("frame");
        QTest::newRow("0: dark") << QByteArray(R"({"AppsUseLightTheme": 0})") << "dark";
        QTest::newRow("1: light") << QByteArray(R"({"AppsUseLightTheme": 1})") << "light";
        QTest::newRow("other number: light") << QByteArray(R"({"AppsUseLightTheme": 7})") << "light";
        QTest::newRow("largest 32-bit value: light") << QByteArray(R"({"AppsUseLightTheme": 4294967295})") << "light";
        QTest::newRow("beside other values") << QByteArray(R"({"Other": "x", "AppsUseLightTheme": 0})") << "dark";
        QTest::newRow("missing") << QByteArray(R"({"Other": 0})") << "untouched";
        QTest::newRow("text, not a number") << QByteArray(R"({"AppsUseLightTheme": "0"})") << "untouched";
        QTest::newRow("boolean") << QByteArray(R"({"AppsUseLightTheme": false})") << "untouched";
        QTest::newRow("null") << QByteArray(R"({"AppsUseLightTheme": null})") << "untouched";
        QTest::newRow("fraction") << QByteArray(R"({"AppsUseLightTheme": 0.0})") << "untouched";
        QTest::newRow("negative") << QByteArray(R"({"AppsUseLightTheme": -1})") << "untouched";
        QTest::newRow("beyond 32 bits") << QByteArray(R"({"AppsUseLightTheme": 4294967296})") << "untouched";
        QTest::newRow("not JSON") << QByteArray("AppsUseLightTheme=0") << "untouched";
        QTest::newRow("not an object") << QByteArray("[0]") << "untouched";
        QTest::newRow("empty file") << QByteArray() << "untouched";
    }
    void darkFrameDecision()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QString, frame);
        // Two steps: DwordFromSettingsText finds an unsigned 32-bit value under the key or
        // nothing, and DarkFrameFromSetting turns that into dark, light or nothing; the optional
        // is then written as the same three words the rows use.
        const std::optional<bool> dark =
            DarkFrameFromSetting(DwordFromSettingsText(settings, QStringLiteral("AppsUseLightTheme")));
        QCOMPARE(dark ? (*dark ? QStringLiteral("dark") : QStringLiteral("light")) : QStringLiteral("untouched"), frame);
    }

    void tracerPid_data()
    {
        // TracerPidFromStatus reads the TracerPid line of a /proc status text; 0 means not traced,
        // so value_or(-1) is what tells a missing or unreadable line apart from 0.
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<long>("expected"); // -1: none
        QTest::newRow("not traced") << QByteArray("Name:\tkestrova_app\nState:\tR\nTracerPid:\t0\nUid:\t0\n") << 0L;
        QTest::newRow("traced") << QByteArray("Name:\tkestrova_app\nTracerPid:\t4242\n") << 4242L;
        QTest::newRow("no such line") << QByteArray("Name:\tkestrova_app\n") << -1L;
        QTest::newRow("unreadable value") << QByteArray("TracerPid:\tx\n") << -1L;
    }
    void tracerPid()
    {
        QFETCH(QByteArray, status);
        QFETCH(long, expected);
        QCOMPARE(Platform::LinuxRules::TracerPidFromStatus(status).value_or(-1), expected);
    }

    // The head of the real data file built with the host is the valid case, and each invalid row
    // changes one thing in a copy of it, so a failure points at that one field.
    void icuDataHead_data()
    {
        QFile real(QStringLiteral(KESTROVA_ICU_DATA_FILE));
        // A missing file fails in the data function, before any row runs.
        QVERIFY2(real.open(QIODevice::ReadOnly), "the bundle's icudtl.dat is built with the host");
        // Only kHeadSize bytes are read; the "too short" row gives 8, fewer than the check needs.
        const QByteArray head = real.read(IcuData::kHeadSize);

        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("valid");
        QTest::newRow("the bundle's data") << head << true;
        QByteArray bigEndian = head;
        // Byte 8 is ICU's big-endian flag, and the 16-bit header size at the start is then stored
        // in the other byte order, so its two bytes swap; that layout must be accepted too.
        std::swap(bigEndian[0], bigEndian[1]);
        bigEndian[8] = 1;
        QTest::newRow("big-endian data") << bigEndian << true;
        QByteArray badMagic = head;
        badMagic[3] = 0x28;
        QTest::newRow("wrong magic") << badMagic << false;
        QByteArray otherFormat = head;
        // Bytes 12 to 15 hold the data format: "ResB" marks a single resource bundle, not common
        // data, and is refused.
        otherFormat.replace(12, 4, "ResB");
        QTest::newRow("single resource, not common data") << otherFormat << false;
        QTest::newRow("too short") << head.left(8) << false;
        QTest::newRow("text file") << QByteArray("this is not ICU data at all") << false;
    }
    void icuDataHead()
    {
        QFETCH(QByteArray, head);
        QFETCH(bool, valid);
        QCOMPARE(IcuData::IsCommonDataHead(head), valid);
    }

    // The icon's stored pixels become an image only when there are exactly size x size of them.
    void iconPixels_data()
    {
        // Pixels take 4 bytes, so a valid buffer for size n holds n × n × 4 bytes: 1024 for 16.
        // The same 1024 bytes offered as 24 × 24 are refused, and so is size 0 although 0 × 0 × 4
        // matches its 0 bytes.
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("16 x 16") << 16 << 16 * 16 * 4 << true;
        QTest::newRow("256 x 256") << 256 << 256 * 256 * 4 << true;
        QTest::newRow("a pixel short") << 16 << 16 * 16 * 4 - 4 << false;
        QTest::newRow("another size's pixels") << 24 << 16 * 16 * 4 << false;
        QTest::newRow("nothing") << 16 << 0 << false;
        QTest::newRow("no size") << 0 << 0 << false;
    }
    void iconPixels()
    {
        QFETCH(int, size);
        QFETCH(int, bytes);
        QFETCH(bool, valid);
        QByteArray pixels(bytes, '\0');
        // Each step writes one whole pixel as a native 32-bit value; the i + 3 bound keeps a
        // trailing partial pixel from being written past the buffer.
        for (int i = 0; i + 3 < bytes; i += 4) // premultiplied ARGB: a half-transparent teal
            *reinterpret_cast<quint32*>(pixels.data() + i) = qPremultiply(qRgba(0x0f, 0x76, 0x6e, 0x80));
        const QImage image = Platform::LinuxRules::IconImage(pixels, size);
        QCOMPARE(image.isNull(), !valid);
        if (!valid)
            return;
        QCOMPARE(image.size(), QSize(size, size));
        // The last pixel matching the first shows the whole buffer was read, not only its start.
        QCOMPARE(image.pixel(size - 1, size - 1), image.pixel(0, 0));
        // Both sides are unpremultiplied from the same premultiplied value, so rounding lost when
        // premultiplying a half-transparent color cannot make them differ.
        QCOMPARE(qUnpremultiply(image.pixel(0, 0)), qUnpremultiply(qPremultiply(qRgba(0x0f, 0x76, 0x6e, 0x80))));
        pixels.fill('\0'); // the image keeps its own copy
        // Had the image only pointed at the buffer, pixel 0,0 would now read 0.
        QVERIFY(image.pixel(0, 0) != 0);
    }
};

KESTROVA_TEST_MAIN(TestHostRules)
#include "tst_host_rules.moc"
