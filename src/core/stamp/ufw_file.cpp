#include "core/stamp/ufw_file.h"

#include "core/base/binstream.h"
#include "core/base/cp1252.h"
#include "core/base/errors.h"
#include "core/base/files.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace beb {

namespace {

// Length byte 8, then "QVu", 0xB2 and "0008"; the length byte is part of the file.
const std::uint8_t kSkizzenKopf[9] = {8, 'Q', 'V', 'u', 0xB2, '0', '0', '0', '8'};

// Stamp records of the sketch are always in the current layout.
constexpr int kSkizzeVersion = 20;

} // namespace

void SkizzeKetteSchreiben(BinWriter& w, TStempel* ZKette) {
    for (TStempel* s = ZKette; s; s = s->FStempelNachF) s->SpeichernStempelDaten(w);
}

std::vector<std::uint8_t> SkizzeBytes(TStempel* ZKette, const std::string& UfwName, std::int32_t UfwXX,
                                      std::int32_t UfwYY) {
    BinWriter w;
    w.write(kSkizzenKopf, sizeof kSkizzenKopf);
    w.writeI32(UfwXX);
    w.writeI32(UfwYY);
    w.writeShortString(UfwName, 50);
    w.writeBool(ZKette != nullptr);
    SkizzeKetteSchreiben(w, ZKette);
    return std::move(w.bytes());
}

bool SkizzeSpeichern(const std::string& path, TStempel* ZKette, const std::string& UfwName, std::int32_t UfwXX,
                     std::int32_t UfwYY, std::string& error) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = SkizzeBytes(ZKette, UfwName, UfwXX, UfwYY);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    if (!WriteFileAtomic(path, bytes, error)) return false;
    return true;
}

bool IstSkizze(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= kSkizzeKopfSize + 1 && std::memcmp(bytes.data(), kSkizzenKopf, sizeof kSkizzenKopf) == 0;
}

Stromskizze SkizzeLesen(const std::vector<std::uint8_t>& bytes) {
    if (!IstSkizze(bytes)) throw EFileFormatError();
    BinReader r(bytes);
    r.skip(sizeof kSkizzenKopf);
    Stromskizze sk;
    r.readI32(sk.UfwXX);
    r.readI32(sk.UfwYY);
    r.readShortString(sk.UfwName, 50);
    bool kette = false;
    r.readBool(kette);
    // Each record takes its full size from the data, so the number of stamps
    // is bounded by the file's length.
    bool weiter = kette;
    while (weiter) {
        if (r.remaining() < TStempel::kRecordSize) throw EFileFormatError();
        // A sketch holds stamps only; a record of another kind is damage.
        if (*r.peek(1) != std::uint8_t(TElement::Stemp)) throw EFileFormatError();
        auto s = std::make_unique<TStempel>();
        s->LadenStempelDaten(r, kSkizzeVersion);
        if (!sk.Stempel.empty()) {
            TStempel* vor = sk.Stempel.back().get();
            vor->FStempelNachF = s.get();
            s->FStempelVorG = vor;
        }
        weiter = s->NachFSpeicher;
        sk.Stempel.push_back(std::move(s));
    }
    sk.Hinweise = std::move(r.Hinweise());
    return sk;
}

} // namespace beb
