/*
 * Runs the checks that follow the loading of a plan and reports their findings as warnings, at
 * most one message per check. The link check comes first and may change the document, while the
 * two name checks only walk the chains and collect pairs of name and identifier. Doppelte reduces
 * such pairs to the names borne more than once, and Zeilen shortens a list of findings for
 * display.
 */
#include "core/plan/post_read.h"

#include "core/base/host.h"
#include "core/plan/link_rules.h"
#include "core/plan/plan_document.h"
#include "core/stamp/stamp.h"
#include "core/tv/teilverb.h"

#include <map>
#include <string>
#include <vector>

namespace beb {

namespace {

// Lines of one message: the first few, then how many more.
std::string Zeilen(const std::vector<std::string>& z) {
    constexpr std::size_t kZeigen = 10;
    std::string t;
    for (std::size_t i = 0; i < z.size() && i < kZeigen; ++i) t += "\n" + z[i];
    // With 12 entries, ten are listed and the last line counts the other 2.
    if (z.size() > kZeigen) t += "\n… und " + std::to_string(z.size() - kZeigen) + " weitere.";
    return t;
}

// Names that several elements bear, each with the identifiers that bear it.
std::vector<std::string> Doppelte(const std::vector<std::pair<std::string, std::string>>& namenUndIds) {
    std::map<std::string, std::vector<std::string>> traeger;
    std::vector<std::string> reihenfolge;
    for (const auto& [name, id] : namenUndIds) {
        auto& t = traeger[name];
        // A name is queued when its second bearer arrives, so it is listed once however many
        // follow: A/1, B/2, B/3, A/4 gives B with 2, 3 and then A with 1, 4.
        if (t.size() == 1) reihenfolge.push_back(name);
        t.push_back(id);
    }
    std::vector<std::string> out;
    for (const std::string& name : reihenfolge) {
        std::string ids;
        for (const std::string& id : traeger[name]) ids += (ids.empty() ? "" : ", ") + id;
        out.push_back("„" + name + "“: " + ids);
    }
    return out;
}

} // namespace

void NachLesenPruefen(PlanDocument& doc, MessageService& msg) {
    if (const auto notes = VerbindungenNachLesen(doc); !notes.empty())
        msg.show("Verbindungen des Plans, die ihrer Regel nicht folgen, sind gelöst:" + Zeilen(notes),
                 MsgKind::Warning);

    std::vector<std::pair<std::string, std::string>> stempel;
    for (const TStempel* s = doc.StempelKette; s; s = s->FStempelNachF) stempel.push_back({s->BezText.t, s->FIndex});
    if (const auto d = Doppelte(stempel); !d.empty())
        msg.show("Mehrere Stempel tragen dieselbe Bezeichnung:" + Zeilen(d) +
                     "\nVerbindungen werden nach der Bezeichnung gewählt: bitte die Stempel im Stempeldialog "
                     "umbenennen.",
                 MsgKind::Warning);

    std::vector<std::pair<std::string, std::string>> tvs;
    // TVs without a number are skipped, otherwise several unnumbered ones would be reported as
    // sharing the empty number.
    for (const TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF)
        if (!t->TV.empty()) tvs.push_back({t->TV, t->FIndex});
    if (const auto d = Doppelte(tvs); !d.empty())
        msg.show("Mehrere Teilverbindungen tragen dieselbe Nummer:" + Zeilen(d) +
                     "\nEine Gesamtverbindung, die eine solche Nummer nennt, ist nicht eindeutig: bitte die "
                     "Teilverbindungen im TV-Dialog umnummerieren.",
                 MsgKind::Warning);
}

} // namespace beb
