#pragma once
// Names as engineers type them: "&" ("S&H", "Abzw. A & B"), what looks like
// markup ("<b>"), and names as long as the plan holds them. Each begins with
// a mark "§NN" of its own, so that a text a control shows can be traced to
// the name it must show as typed.
#include "core/base/cp1252.h"
#include "core/line/strecke.h"
#include "core/plan/plan_document.h"
#include "core/signal/signal.h"
#include "core/stamp/stamp.h"
#include "core/track/track.h"
#include "core/tv/teilverb.h"

#include <QChar>
#include <QString>

#include <cstdio>
#include <map>
#include <string>

namespace beb::test {

// The names given, by their mark's number.
using HostileNames = std::map<int, std::string>;

namespace detail {

inline std::string Mark(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return "\u00a7" + std::string(buf);
}

// A name of the plan's capacity (50 characters), or shorter.
inline std::string Named(int n, const std::string& rest, std::size_t cap = 50) {
    return cutChars(Mark(n) + " " + rest, cap);
}

} // namespace detail

// Renames every element of the plan, keeping the partial connections bound
// to their signals (their boundaries hold the signal's key), and names the
// plan's file as a heading. Returns the names by number.
inline HostileNames GiveHostileNames(PlanDocument& doc) {
    HostileNames names;
    int n = 1;
    // A signal's key ("Signal " + name) fits the boundary's 50 characters.
    const char* const signale[] = {"S&H <b>Esig</b> A&B", "C", "Esig A & B <b>Abzw.</b> Kornwestheim Pbf"};
    int i = 0;
    for (TSignal* s = doc.Signalkette; s; s = s->FSINachF, ++i) {
        const std::string alt = TSignal::SigArt(s->SiArt) + s->BezText.t;
        s->BezText.t = detail::Named(n, signale[i % 3], 50 - TSignal::SigArt(s->SiArt).size());
        const std::string neu = TSignal::SigArt(s->SiArt) + s->BezText.t;
        for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF)
            for (TAbschnitt& a : t->TVAbschnitt)
                if (a.AnfBez == alt) a.AnfBez = neu;
        names[n++] = s->BezText.t;
    }
    for (TStrecke* s = doc.StreckeKette; s; s = s->FStreckeNachF) {
        s->BezText.t = detail::Named(n, "Strecke 4800 Kornwestheim & <b>Ludwigsburg</b> Pbf");
        names[n++] = s->BezText.t;
    }
    for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) {
        t->BezText.t = detail::Named(n, "TV A&B <i>Nord</i> Kornwestheim - Ludwigsburg");
        names[n++] = t->BezText.t;
    }
    for (TStempel* s = doc.StempelKette; s; s = s->FStempelNachF) {
        s->BezText.t = detail::Named(n, "Anm. A&B <b>fett</b>");
        names[n++] = s->BezText.t;
    }
    for (TGleis* g = doc.GleisKette; g; g = g->FGENachF) {
        g->BezText.t = detail::Named(n, "W&1 <b>x</b>");
        names[n++] = g->BezText.t;
    }
    return names;
}

// The plan file's name that reads as a heading.
inline constexpr const char* kHostilePlanName = "<h1>\u00dcbersicht & Plan</h1>.beb";

// Whether `shown` shows every marked name in it as typed, or with its middle
// given way to "…" (both its ends kept); what does not, with the reason.
inline QString NamesShownFault(const QString& shown, const HostileNames& names) {
    const QChar mark(0x00a7);
    for (qsizetype at = shown.indexOf(mark); at >= 0; at = shown.indexOf(mark, at + 1)) {
        bool ok = false;
        const int n = shown.mid(at + 1, 2).toInt(&ok);
        const auto it = names.find(n);
        if (!ok || it == names.end()) return QStringLiteral("unknown mark in \"%1\"").arg(shown);
        const QString name = QString::fromStdString(it->second);
        qsizetype i = 0;
        while (i < name.size() && at + i < shown.size() && shown[at + i] == name[i]) ++i;
        if (i == name.size()) continue;
        // Elided in the middle: "…" and an end of the name.
        const QString rest = at + i < shown.size() && shown[at + i] == QChar(0x2026) ? shown.mid(at + i + 1) : QString();
        bool end = false;
        for (qsizetype j = name.size() - i; j >= 1 && !end; --j) end = rest.startsWith(name.right(j));
        if (!end) return QStringLiteral("\"%1\" for the name \"%2\"").arg(shown, name);
    }
    return {};
}

} // namespace beb::test
