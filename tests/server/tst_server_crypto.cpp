// SHA-256, HMAC-SHA256 and PBKDF2-HMAC-SHA256 of the local server against published test
// vectors, the stored password form, and records that databases already hold.
#include "test_main.h"

#include "crypto.h"

#include <QSignalSpy>
#include <QTest>

#include <set>

using namespace ServerCrypto;

// Known-answer tests for ServerCrypto's hashes, password records and generators. Each _data slot
// feeds its rows to the slot of the same name without the suffix.
class TstServerCrypto : public QObject {
    Q_OBJECT

private slots:
    void sha256Vectors_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("digest");
        // An empty message still hashes one padding block.
        QTest::newRow("empty") << QByteArray()
                               << "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
        QTest::newRow("abc") << QByteArray("abc")
                             << "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
        QTest::newRow("448 bits") << QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")
                                  << "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1";
        // Lengths around the padding boundary of one block
        QTest::newRow("55 bytes") << QByteArray(55, 'a')
                                  << "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318";
        // 56 bytes, plus the 0x80 byte and the 8-byte length, exceed 64, so the padding spills
        // into a second block; 55 still fits one block (55 + 1 + 8 = 64).
        QTest::newRow("56 bytes") << QByteArray(56, 'a')
                                  << "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a";
        // A full 64-byte block leaves all of the padding to a second block.
        QTest::newRow("64 bytes") << QByteArray(64, 'a')
                                  << "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb";
        // A million bytes run the compression over many blocks in one call.
        QTest::newRow("million a") << QByteArray(1000000, 'a')
                                   << "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0";
    }
    void sha256Vectors()
    {
        QFETCH(QByteArray, message);
        QFETCH(QString, digest);
        // The message goes in as a string_view with its size, so the empty row reaches sha256
        // intact; toHex must produce the lowercase hex the rows hold.
        QCOMPARE(QString::fromStdString(toHex(sha256(std::string_view(message.constData(), message.size())))),
                 digest);
    }

    void sha256InPieces()
    {
        // Fed in uneven pieces, the digest is the one of the whole message.
        const std::string message(1000, 'x');
        Sha256 h;
        std::size_t at = 0;
        // The pieces add up to 1000 and leave the offset at 1, 64, 128, 193, 200 and 1000, so
        // updates start mid-block, end exactly on a block boundary and span more than one block.
        for (std::size_t piece : {1u, 63u, 64u, 65u, 7u, 800u}) {
            h.update(message.data() + at, piece);
            at += piece;
        }
        // The streaming hasher's finish() must equal the one-shot sha256 of the same 1000 bytes.
        QCOMPARE(toHex(h.finish()), toHex(sha256(message)));
    }

    void hmacVectors_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("mac");
        QTest::newRow("rfc4231 case 1") << QByteArray(20, '\x0b') << QByteArray("Hi There")
                                        << "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7";
        QTest::newRow("rfc4231 case 2") << QByteArray("Jefe") << QByteArray("what do ya want for nothing?")
                                        << "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843";
        // A 131-byte key is longer than the 64-byte SHA-256 block, so HMAC hashes the key first.
        QTest::newRow("rfc4231 key longer than a block")
            << QByteArray(131, '\xaa') << QByteArray("Test Using Larger Than Block-Size Key - Hash Key First")
            << "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54";
    }
    void hmacVectors()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, message);
        QFETCH(QString, mac);
        // Key and message go in with explicit sizes, so bytes such as 0x0b and 0xaa pass through
        // unchanged.
        const Digest d = hmacSha256(std::string_view(key.constData(), key.size()),
                                    std::string_view(message.constData(), message.size()));
        QCOMPARE(QString::fromStdString(toHex(d)), mac);
    }

    void pbkdf2Vectors_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<uint>("iterations");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("derived");
        // Iteration counts of 1, 2 and 4096 exercise the chaining of repeated HMACs.
        QTest::newRow("c=1") << QByteArray("password") << QByteArray("salt") << 1u << 32
                             << "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b";
        QTest::newRow("c=2") << QByteArray("password") << QByteArray("salt") << 2u << 32
                             << "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43";
        QTest::newRow("c=4096") << QByteArray("password") << QByteArray("salt") << 4096u << 32
                                << "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a";
        // 40 bytes exceed one 32-byte HMAC output, so a second block is derived and cut to its
        // first 8 bytes.
        QTest::newRow("two blocks, 40 bytes")
            << QByteArray("passwordPASSWORDpassword") << QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt") << 4096u
            << 40 << "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9";
        // 64 bytes take exactly two full blocks.
        QTest::newRow("rfc7914 64 bytes")
            << QByteArray("passwd") << QByteArray("salt") << 1u << 64
            << "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
               "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783";
        // The explicit lengths 9 and 5 keep the embedded NUL bytes, which a plain C string would
        // cut off.
        QTest::newRow("nul bytes") << QByteArray("pass\0word", 9) << QByteArray("sa\0lt", 5) << 4096u << 16
                                   << "89b69d0516f829893c696226650a8687";
    }
    void pbkdf2Vectors()
    {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QFETCH(uint, iterations);
        QFETCH(int, length);
        QFETCH(QString, derived);
        const auto out = pbkdf2HmacSha256(std::string_view(password.constData(), password.size()),
                                          std::string_view(salt.constData(), salt.size()), iterations,
                                          std::size_t(length));
        // The derived length counts bytes, so the hex strings are twice as long: 32 bytes give 64
        // characters.
        QCOMPARE(QString::fromStdString(toHex(out)), derived);
    }

    void storedPasswordForm()
    {
        // 1000 rounds keep this slot fast; the record begins with the scheme and the round count,
        // separated by '$'.
        const std::string stored = hashPassword("Kx7m-Pq3r-Tz9w", 1000);
        QVERIFY(QString::fromStdString(stored).startsWith("pbkdf2-sha256$1000$"));
        // The password text itself must not appear in the stored record.
        QVERIFY(stored.find("Kx7m") == std::string::npos);
        QVERIFY(verifyPassword("Kx7m-Pq3r-Tz9w", stored));
        // Differs from the real password only in the case of its last character.
        QVERIFY(!verifyPassword("Kx7m-Pq3r-Tz9W", stored));
        QVERIFY(!verifyPassword("", stored));
        // A fresh salt each time: the same password never gives the same record twice.
        QVERIFY(hashPassword("same", 1000) != hashPassword("same", 1000));
    }

    // Records written by the server's earlier hashing code (its own SHA-256 and PBKDF2, before
    // OpenSSL's) keep verifying: a stored password hash of the default 100,000 rounds, the digest of
    // an enrolment code under a code key as the store forms it, and a throttle's account key.
    void storedRecordsStillVerify()
    {
        const std::string storedHash =
            "pbkdf2-sha256$100000$9c24b065cc4615dd87da4690919221cb$"
            "b2188161237b2bd011d342526177f1ad59b56c000d0e99b507dc7162a4e98427";
        QVERIFY(verifyPassword("Mq4t-Hz7k-Rw2p", storedHash));
        QVERIFY(!verifyPassword("Mq4t-Hz7k-Rw2P", storedHash));

        std::vector<std::uint8_t> codeKey;
        QVERIFY(fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", codeKey));
        // keyText holds the decoded key bytes, because hmacSha256 takes its key as bytes, not as
        // hex.
        const std::string keyText(codeKey.begin(), codeKey.end());
        QCOMPARE(toHex(hmacSha256(keyText, "kestrova-enrolment:48213907")),
                 std::string("d5668bbb7af1512cf817c48b0ef4af54aa674f34860ee6e1892b96a0569f3a9b"));

        QCOMPARE(toHex(sha256("owner@example.test")),
                 std::string("b2096dbc5111b6305225657ffdfab205aaff1dfb30d71805aea56922b2cbb24f"));
    }

    // The stored form at the default rounds: the salt is 16 bytes and the hash 32, as before.
    void defaultStoredForm()
    {
        const std::string stored = hashPassword("Mq4t-Hz7k-Rw2p");
        // Splitting on '$' gives the scheme, the rounds, the salt hex and the hash hex; 32 and 64
        // hex characters are 16 and 32 bytes.
        const QStringList parts = QString::fromStdString(stored).split(QLatin1Char('$'));
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts[0], QStringLiteral("pbkdf2-sha256"));
        // With no round count given, hashPassword uses 100000.
        QCOMPARE(parts[1], QStringLiteral("100000"));
        QCOMPARE(parts[2].size(), 32);
        QCOMPARE(parts[3].size(), 64);
        QVERIFY(verifyPassword("Mq4t-Hz7k-Rw2p", stored));
    }

    // Empty keys, messages, passwords and salts are values like any other.
    void emptyInputs()
    {
        QCOMPARE(toHex(hmacSha256("", "")),
                 std::string("b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"));
        QCOMPARE(toHex(pbkdf2HmacSha256("", "", 1, 32)),
                 std::string("f7ce0b653d2d72a4108cf5abe912ffdd777616dbbb27a70e8204f3ae2d0f6fad"));
        // A requested length of 0 gives an empty result.
        QVERIFY(pbkdf2HmacSha256("password", "salt", 1, 0).empty());
        QVERIFY(constantTimeEquals("", ""));
        // Strings of different lengths never compare equal; the next row has equal lengths and
        // differs only in the last byte.
        QVERIFY(!constantTimeEquals("a", ""));
        QVERIFY(!constantTimeEquals("ab", "ac"));
    }

    void malformedStoredHashesNeverMatch_data()
    {
        // Each row breaks the stored form in one way: the scheme, the round count, the hash, the
        // hex or the whole record. verifyPassword must return false for every one of them.
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << "";
        QTest::newRow("plain text") << "secret";
        QTest::newRow("other scheme") << "md5$1$00$00";
        QTest::newRow("zero iterations") << "pbkdf2-sha256$0$00ff$00ff";
        QTest::newRow("no hash") << "pbkdf2-sha256$1000$00ff$";
        QTest::newRow("bad hex") << "pbkdf2-sha256$1000$zz$00ff";
        QTest::newRow("huge iterations") << "pbkdf2-sha256$99999999999$00$00";
    }
    void malformedStoredHashesNeverMatch()
    {
        QFETCH(QString, stored);
        // "secret" equals the plain-text row, so a record compared as plain text would match.
        QVERIFY(!verifyPassword("secret", stored.toStdString()));
    }

    void generatedSecrets()
    {
        std::set<std::string> seen;
        // Draws 200 passwords and 200 eight-digit codes.
        for (int i = 0; i < 200; ++i) {
            const std::string p = generatePassword();
            // 14 characters with dashes at indexes 4 and 9 make three groups of four.
            QCOMPARE(p.size(), std::size_t(14));
            QCOMPARE(p[4], '-');
            QCOMPARE(p[9], '-');
            QVERIFY(p.find_first_of("0O1lI") == std::string::npos);
            seen.insert(p);
            const std::string code = generateDigits(8);
            QCOMPARE(code.size(), std::size_t(8));
            QVERIFY(code.find_first_not_of("0123456789") == std::string::npos);
        }
        // A set of size 200 means no password repeated across the 200 draws.
        QCOMPARE(seen.size(), std::size_t(200));
        // Two separate 16-byte draws must differ.
        QVERIFY(randomBytes(16) != randomBytes(16));
    }
};

KESTROVA_TEST_MAIN(TstServerCrypto)
#include "tst_server_crypto.moc"
