#include "core/stamp/stamp_links.h"

#include "core/base/cp1252.h"
#include "core/base/numeric.h"
#include "core/dialogs/value_rules.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <unordered_map>

namespace beb {

namespace {

constexpr std::size_t kNameCap = 50;
const char kEnds[4] = {'A', 'B', 'C', 'D'};

bool ValidEnd(char e) { return e >= 'A' && e <= 'D'; }
int EndIndex(char e) { return e - 'A'; }

// A position a link moves to; a damaged partner far out is kept in range.
std::int32_t Clamp32(std::int64_t v) {
    return std::int32_t(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

// Round(cos(angle) * distance), the offset of point B or D along its line.
std::int64_t AlongLine(double degrees, std::int32_t distance, bool sine) {
    if (!std::isfinite(degrees)) return sine ? 0 : distance;
    const long double r = (long double)degrees * 3.14159265358979323846264338327950288L / 180;
    return Round64((sine ? std::sin(r) : std::cos(r)) * (long double)distance);
}

const TStempel* PartnerOf(const TStempel& s, char end) {
    switch (end) {
    case 'A': return s.StempelA;
    case 'B': return s.StempelB;
    case 'C': return s.StempelC;
    case 'D': return s.StempelD;
    default: return nullptr;
    }
}

// The partner's end letter that an end's link text names, or 0.
char LinkLetter(const TStempel& s, char end) {
    const TIDText* t = nullptr;
    switch (end) {
    case 'A': t = &s.StempAFF; break;
    case 'B': t = &s.StempBFF; break;
    case 'C': t = &s.StempCFF; break;
    case 'D': t = &s.StempDFF; break;
    default: return 0;
    }
    return t->empty() ? char(0) : (*t)[0];
}

bool Is(const TStempel& s, TEArt a) { return s.ZeiArt == a; }

// What a following end may become: a place on the plan, within its row. A
// partner at the edge of that range (B and D lie beside M, a busbar 18 mm
// right of its partner) pulls no end beyond it; the reader says so.
void Folgen(TStempel& s, std::string_view feld, std::int32_t& ziel, std::int64_t wert,
            std::vector<std::string>* hinweise) {
    const std::int32_t neu = LageHalten(wert);
    if (hinweise && neu != wert)
        hinweise->push_back("Stempel " + s.FIndex + ": ZeiL." + std::string(feld) + " folgte seinem Partner nach " +
                            WertText(double(wert)) + ", außerhalb " + BereichText(regel::kLage) + "; gesetzt auf " +
                            WertText(neu) + ".");
    ziel = neu;
}

void SetA(TStempel& s, TPoint p, std::vector<std::string>* h) {
    Folgen(s, "ZeiAX", s.ZeiL.ZeiAX, p.X, h);
    Folgen(s, "ZeiAY", s.ZeiL.ZeiAY, p.Y, h);
}
void SetC(TStempel& s, TPoint p, std::vector<std::string>* h) {
    Folgen(s, "ZeiCX", s.ZeiL.ZeiCX, p.X, h);
    Folgen(s, "ZeiCY", s.ZeiL.ZeiCY, p.Y, h);
}
// Busbars line up: this one stands 18 mm right of its partner.
void NebenSammelschiene(TStempel& s, const TStempel& n, std::vector<std::string>* h) {
    Folgen(s, "ZeiMX", s.ZeiL.ZeiMX, std::int64_t(n.ZeiL.ZeiMX) + 18, h);
    Folgen(s, "ZeiMY", s.ZeiL.ZeiMY, n.ZeiL.ZeiMY, h);
}

// Removes, on the partner of S's end, the mirror of that end's link: the
// partner's end that the link text names, if it points back to S; else any
// end of the partner that points back to S.
void DropMirror(TStempel& s, char end) {
    TStempel* p = EndPartner(s, end);
    if (!p) return;
    const char l = LinkLetter(s, end);
    if (ValidEnd(l) && EndPartner(*p, l) == &s) {
        Gegnerweg(l, *p);
        return;
    }
    for (char e : kEnds)
        if (EndPartner(*p, e) == &s) Gegnerweg(e, *p);
}

// The link rules of ZeiFrei for one stamp; fills the view when there is one
// and notes a followed place held within its row.
void EndsFollow(TStempel& E, LinkView* v, std::vector<std::string>* h) {
    E.ZeiL.KlemmeA = false;
    E.ZeiL.KlemmeC = false;

    if (E.IstZA) {
        if (const TStempel* n = E.StempelA) {
            const char l = LinkLetter(E, 'A');
            if (v) {
                v->buttonVisible[0] = true;
                v->buttonCaption[0] = std::string(l ? 1 : 0, l) + "-" + n->BezText.t + " lösen";
                v->buttonName[0] = n->BezText.t;
            }
            const bool onSection = Is(*n, TEArt::UfwGleis) && (Is(E, TEArt::UfwSp) || Is(E, TEArt::UfwGleis));
            if (onSection) {
                if (const auto p = PartnerPunkt(*n, l)) {
                    SetA(E, *p, h);
                    E.RahmenSetzNeu();
                    if (Is(E, TEArt::UfwSp)) E.ZeiL.KlemmeA = true;
                }
                if (v) v->fieldsAEnabled = false;
            }
        } else if (v) {
            v->comboVisible[0] = true;
        }
    }

    if (E.IstZB && E.StempelB && v) {
        const char l = LinkLetter(E, 'B');
        v->labelNachbarB = true;
        v->buttonVisible[1] = true;
        v->buttonCaption[1] = std::string(l ? 1 : 0, l) + "-" + E.StempelB->BezText.t + " lösen";
                v->buttonName[1] = E.StempelB->BezText.t;
    }

    if (E.IstZC) {
        if (const TStempel* n = E.StempelC) {
            const char l = LinkLetter(E, 'C');
            if (v) {
                v->buttonVisible[2] = true;
                v->buttonCaption[2] = std::string(l ? 1 : 0, l) + "-" + n->BezText.t + " lösen";
                v->buttonName[2] = n->BezText.t;
            }
            if (Is(E, TEArt::Sammelschiene) && Is(*n, TEArt::Sammelschiene)) {
                NebenSammelschiene(E, *n, h);
                E.RahmenSetzNeu();
                if (v) v->fieldsMEnabled = false;
            } else if ((Is(E, TEArt::UfwSp) && Is(*n, TEArt::Sammelschiene)) ||
                       (Is(E, TEArt::UfwGleis) && Is(*n, TEArt::UfwGleis))) {
                if (const auto p = PartnerPunkt(*n, l)) {
                    SetC(E, *p, h);
                    E.RahmenSetzNeu();
                    E.ZeiL.KlemmeC = true;
                }
                if (v) v->fieldsCEnabled = false;
            } else if (Is(E, TEArt::UfwSp) && Is(*n, TEArt::UfwSp)) {
                SetC(E, TPoint{n->ZeiL.ZeiAX, n->ZeiL.ZeiAY}, h);
                E.RahmenSetzNeu();
                if (v) v->fieldsCEnabled = false;
            }
        } else if (v) {
            v->comboVisible[2] = true;
        }
    }

    if (E.IstZD && E.StempelD && v) {
        const char l = LinkLetter(E, 'D');
        v->labelNachbarD = true;
        v->buttonVisible[3] = true;
        v->buttonCaption[3] = std::string(l ? 1 : 0, l) + "-" + E.StempelD->BezText.t + " lösen";
                v->buttonName[3] = E.StempelD->BezText.t;
    }
}

} // namespace

TStempel*& EndPartner(TStempel& s, char end) {
    switch (end) {
    case 'A': return s.StempelA;
    case 'B': return s.StempelB;
    case 'C': return s.StempelC;
    default: return s.StempelD;
    }
}

TIDText& EndLinkText(TStempel& s, char end) {
    switch (end) {
    case 'A': return s.StempAFF;
    case 'B': return s.StempBFF;
    case 'C': return s.StempCFF;
    default: return s.StempDFF;
    }
}

std::string& EndDesignation(TStempel& s, char end) {
    switch (end) {
    case 'A': return s.StempABez;
    case 'B': return s.StempBBez;
    case 'C': return s.StempCBez;
    default: return s.StempDBez;
    }
}

bool EndOn(const TStempel& s, char end) {
    switch (end) {
    case 'A': return s.IstZA;
    case 'B': return s.IstZB;
    case 'C': return s.IstZC;
    case 'D': return s.IstZD;
    default: return false;
    }
}

std::optional<TPoint> PartnerPunkt(const TStempel& N, char L) {
    const TZeiLi& z = N.ZeiL;
    switch (L) {
    case 'A': return TPoint{z.ZeiAX, z.ZeiAY};
    case 'C': return TPoint{z.ZeiCX, z.ZeiCY};
    case 'B':
        return TPoint{Clamp32(z.ZeiMX + AlongLine(z.ZeiAWinkel, z.ZeiAB, false)),
                      Clamp32(z.ZeiMY + AlongLine(z.ZeiAWinkel, z.ZeiAB, true))};
    case 'D':
        return TPoint{Clamp32(z.ZeiMX + AlongLine(z.ZeiCWinkel, z.ZeiCD, false)),
                      Clamp32(z.ZeiMY + AlongLine(z.ZeiCWinkel, z.ZeiCD, true))};
    default: return std::nullopt;
    }
}

std::array<std::vector<std::string>, 4> FreieEndenSammeln(const TStempel* ZKette, const TStempel& E) {
    std::array<std::vector<std::string>, 4> out;
    for (const TStempel* s = ZKette; s; s = s->FStempelNachF) {
        if (s == &E) continue;
        auto add = [&](char l, char combo) {
            if (EndOn(*s, l) && !PartnerOf(*s, l)) out[std::size_t(EndIndex(combo))].push_back(std::string(1, l) + "-" + s->BezText.t);
        };
        const TEArt e = E.ZeiArt, k = s->ZeiArt;
        if (e == TEArt::Sammelschiene && k == TEArt::Sammelschiene) {
            add('A', 'C');
        } else if (e == TEArt::UfwSp && k == TEArt::Sammelschiene) {
            for (char l : kEnds) add(l, 'C');
        } else if (e == TEArt::UfwSp && k == TEArt::UfwSp) {
            add('A', 'C');
            add('B', 'A');
            add('C', 'A');
        } else if (e == TEArt::UfwSp && k == TEArt::UfwGleis) {
            for (char l : kEnds) add(l, 'A');
        } else if (e == TEArt::UfwGleis && k == TEArt::UfwGleis) {
            for (char l : kEnds)
                for (char combo : kEnds) add(l, combo);
        }
    }
    return out;
}

LinkView ZeiFrei(TStempel& E, const TStempel* ZKette) {
    LinkView v;
    if (ZKette) v.candidates = FreieEndenSammeln(ZKette, E);
    EndsFollow(E, &v, nullptr);
    return v;
}

void DatenStempelAktu(TStempel* ZKette, std::vector<std::string>* hinweise) {
    for (TStempel* s = ZKette; s; s = s->FStempelNachF) EndsFollow(*s, nullptr, hinweise);
}

void Gegnerweg(char t, TStempel& Z1) {
    if (!ValidEnd(t)) return;
    EndPartner(Z1, t) = nullptr;
    EndLinkText(Z1, t).clear();
    EndDesignation(Z1, t).clear();
}

void BezugSetzen(TStempel* ZKette, TStempel& E, const std::string& name, char ownEnd, char L,
                 std::vector<std::string>* hinweise) {
    if (!ValidEnd(ownEnd) || !ValidEnd(L)) return;
    const char X = ownEnd;
    for (TStempel* n = ZKette; n; n = n->FStempelNachF) {
        if (n == &E || n->BezText.t != name) continue;
        TStempel& N = *n;
        // A link that is replaced takes its mirror with it, so links stay
        // symmetric (also when several stamps share the chosen name).
        DropMirror(E, X);
        DropMirror(N, L);

        EndPartner(E, X) = &N;
        EndLinkText(E, X) = cutChars(std::string(1, L) + N.FIndex, kIDTextCap);
        EndDesignation(E, X) = cutChars(std::string(1, L) + N.BezText.t, kNameCap);

        EndPartner(N, L) = &E;
        EndLinkText(N, L) = cutChars(std::string(1, X) + E.FIndex, kIDTextCap);
        EndDesignation(N, L) = cutChars(std::string(1, X) + E.BezText.t, kNameCap);

        if (X == 'A') {
            if (Is(E, TEArt::UfwSp) && Is(N, TEArt::UfwGleis)) {
                SetA(E, *PartnerPunkt(N, L), hinweise);
                E.ZeiL.KlemmeA = true;
                E.RahmenSetzNeu();
            } else if (Is(E, TEArt::UfwSp) && Is(N, TEArt::UfwSp)) {
                if (L == 'B') {
                    SetA(E, *PartnerPunkt(N, 'B'), hinweise);
                    E.ZeiL.KlemmeA = true;
                } else if (L == 'C') {
                    SetA(E, TPoint{N.ZeiL.ZeiCX, N.ZeiL.ZeiCY}, hinweise);
                }
                E.RahmenSetzNeu();
            }
        } else if (X == 'C') {
            if (Is(E, TEArt::Sammelschiene) && Is(N, TEArt::Sammelschiene)) {
                NebenSammelschiene(E, N, hinweise);
                E.RahmenSetzNeu();
            } else if (Is(E, TEArt::UfwSp) && Is(N, TEArt::Sammelschiene)) {
                SetC(E, *PartnerPunkt(N, L), hinweise);
                E.ZeiL.KlemmeC = true;
                E.RahmenSetzNeu();
            } else if (Is(E, TEArt::UfwSp) && Is(N, TEArt::UfwSp)) {
                SetC(E, TPoint{N.ZeiL.ZeiAX, N.ZeiL.ZeiAY}, hinweise);
                E.RahmenSetzNeu();
            }
        }
    }
}

bool NachbarWaehlen(TStempel* ZKette, TStempel& E, char ownEnd, const std::string& entry,
                    std::vector<std::string>* hinweise) {
    if (entry.size() < 2 || !ValidEnd(entry[0]) || entry[1] != '-') return false;
    BezugSetzen(ZKette, E, entry.substr(2), ownEnd, entry[0], hinweise);
    return true;
}

std::optional<std::string> NachbarRingText(const TStempel* ZKette, const TStempel& E, char ownEnd,
                                           const std::string& entry) {
    if (entry.size() < 2 || !ValidEnd(entry[0]) || entry[1] != '-') return std::nullopt;
    const std::string name = entry.substr(2);
    for (const TStempel* n = ZKette; n; n = n->FStempelNachF) {
        if (n == &E || n->BezText.t != name) continue;
        if (const auto ring = RingDurch(ZKette, E, ownEnd, *n, entry[0]))
            return "Die Verbindung " + std::string(1, ownEnd) + " nach " + entry + " schlösse einen Ring (" +
                   RingText(*ring) +
                   "): verbundene Enden folgen ihrem Partner, im Ring wanderten die Stempel bei jedem Neuzeichnen "
                   "weiter. Die Verbindung wird nicht hergestellt.";
    }
    return std::nullopt;
}

void LinkLoesen(TStempel& E, char end) {
    if (!ValidEnd(end)) return;
    DropMirror(E, end);
    Gegnerweg(end, E);
}

void LinksZumStempelLoesen(TStempel* ZKette, TStempel& E) {
    for (char e : kEnds) DropMirror(E, e);
    // Links that point at E without a mirror of their own (a damaged file) go too.
    for (TStempel* s = ZKette; s; s = s->FStempelNachF)
        for (char e : kEnds)
            if (EndPartner(*s, e) == &E) Gegnerweg(e, *s);
}

bool EndeFolgt(TEArt own, char ownEnd, TEArt partner) {
    using A = TEArt;
    // As EndsFollow moves them.
    if (ownEnd == 'A') return partner == A::UfwGleis && (own == A::UfwSp || own == A::UfwGleis);
    if (ownEnd == 'C')
        return (own == A::Sammelschiene && partner == A::Sammelschiene) ||
               (own == A::UfwSp && partner == A::Sammelschiene) || (own == A::UfwGleis && partner == A::UfwGleis) ||
               (own == A::UfwSp && partner == A::UfwSp);
    return false;
}

namespace {

// One end of a link: the stamp and its end letter.
struct Ende {
    const TStempel* s = nullptr;
    char e = 0;
    bool operator==(const Ende&) const = default;
};

// A link and its mirror are one link: named by the lesser of its two ends.
struct LinkSchluessel {
    Ende a, b;
    bool operator==(const LinkSchluessel&) const = default;
};
LinkSchluessel Schluessel(Ende x, Ende y) {
    const auto kleiner = [](Ende p, Ende q) { return std::less<const TStempel*>()(p.s, q.s) || (p.s == q.s && p.e < q.e); };
    return kleiner(x, y) ? LinkSchluessel{x, y} : LinkSchluessel{y, x};
}

struct Kante {
    const TStempel* nach;
    LinkSchluessel link;
};
using Graph = std::unordered_map<const TStempel*, std::vector<Kante>>;

// The following links of the chain and of `auch` (a stamp the dialog edits
// before it joins the chain), each from the stamp that moves to the one it
// follows, leaving out the links at the ends in `ohne`.
Graph FolgeGraph(const TStempel* ZKette, const TStempel& auch, const std::vector<Ende>& ohne) {
    Graph g;
    const auto weg = [&](Ende x) { return std::find(ohne.begin(), ohne.end(), x) != ohne.end(); };
    std::vector<const TStempel*> alle;
    bool auchDabei = false;
    for (const TStempel* s = ZKette; s; s = s->FStempelNachF) {
        alle.push_back(s);
        auchDabei = auchDabei || s == &auch;
    }
    if (!auchDabei) alle.push_back(&auch);
    for (const TStempel* s : alle)
        for (char x : kEnds) {
            const TStempel* p = PartnerOf(*s, x);
            if (!p || p == s || !EndeFolgt(s->ZeiArt, x, p->ZeiArt)) continue;
            const Ende eigen{s, x}, gegen{p, LinkLetter(*s, x)};
            if (weg(eigen) || weg(gegen)) continue;
            g[s].push_back({p, Schluessel(eigen, gegen)});
        }
    return g;
}

// The stamps of a path from `von` to `bis` that takes no edge of `link`;
// nothing when there is none.
std::optional<std::vector<const TStempel*>> Weg(const Graph& g, const TStempel* von, const TStempel* bis,
                                                const LinkSchluessel& link) {
    std::unordered_map<const TStempel*, const TStempel*> vorher{{von, nullptr}};
    std::deque<const TStempel*> offen{von};
    while (!offen.empty()) {
        const TStempel* u = offen.front();
        offen.pop_front();
        if (u == bis) {
            std::vector<const TStempel*> w;
            for (const TStempel* k = u; k; k = vorher[k]) w.push_back(k);
            std::reverse(w.begin(), w.end());
            return w;
        }
        const auto it = g.find(u);
        if (it == g.end()) continue;
        for (const Kante& k : it->second)
            if (!(k.link == link) && vorher.emplace(k.nach, u).second) offen.push_back(k.nach);
    }
    return std::nullopt;
}

// The ring an edge u → v of `link` closes: u, then the way from v back to u.
std::optional<std::vector<std::string>> Ring(const Graph& g, const TStempel* u, const TStempel* v,
                                             const LinkSchluessel& link) {
    const auto w = Weg(g, v, u, link);
    if (!w) return std::nullopt;
    std::vector<std::string> namen{u->BezText.t};
    for (const TStempel* k : *w) namen.push_back(k->BezText.t);
    return namen;
}

} // namespace

std::optional<std::vector<std::string>> RingDurch(const TStempel* ZKette, const TStempel& E, char ownEnd,
                                                  const TStempel& N, char L) {
    if (&E == &N || !ValidEnd(ownEnd) || !ValidEnd(L)) return std::nullopt;
    const Graph g = FolgeGraph(ZKette, E, {{&E, ownEnd}, {&N, L}});
    const LinkSchluessel link = Schluessel({&E, ownEnd}, {&N, L});
    if (EndeFolgt(E.ZeiArt, ownEnd, N.ZeiArt))
        if (auto r = Ring(g, &E, &N, link)) return r;
    if (EndeFolgt(N.ZeiArt, L, E.ZeiArt))
        if (auto r = Ring(g, &N, &E, link)) return r;
    return std::nullopt;
}

std::optional<std::vector<std::string>> RingDerVerbindung(const TStempel* ZKette, const TStempel& S, char X) {
    const TStempel* p = PartnerOf(S, X);
    if (!p || p == &S) return std::nullopt;
    // Only a link along which an end follows can lie on a ring.
    const char l = LinkLetter(S, X);
    const bool hin = EndeFolgt(S.ZeiArt, X, p->ZeiArt);
    const bool her = ValidEnd(l) && PartnerOf(*p, l) == &S && EndeFolgt(p->ZeiArt, l, S.ZeiArt);
    if (!hin && !her) return std::nullopt;
    const Graph g = FolgeGraph(ZKette, S, {});
    const LinkSchluessel link = Schluessel({&S, X}, {p, LinkLetter(S, X)});
    if (hin)
        if (auto r = Ring(g, &S, p, link)) return r;
    if (her)
        if (auto r = Ring(g, p, &S, link)) return r;
    return std::nullopt;
}

std::string RingText(const std::vector<std::string>& namen) {
    std::string t;
    for (const std::string& n : namen) t += (t.empty() ? "" : " → ") + n;
    return t;
}

namespace {

// Letters, digits and every byte of a non-ASCII character join into one word.
bool WortZeichen(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x80 || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

// Whether text continues at j with a copy's suffix " (n)": "UW1 (2)" is the
// name of a copy loaded from a sketch, another stamp than "UW1".
bool KopieSuffix(const std::string& text, std::size_t j) {
    if (text.compare(j, 2, " (") != 0) return false;
    std::size_t k = j + 2;
    const std::size_t ziffern = k;
    while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k;
    return k > ziffern && k < text.size() && text[k] == ')';
}

// Where `text` holds `name` as a whole: not inside a longer word on either
// side ("SSS-UW1" holds "UW1", "UW10" does not) and not as the stem of a
// copy's name ("UW1 (2)"). npos when it does not.
std::size_t GanzerName(const std::string& text, const std::string& name) {
    if (name.empty()) return std::string::npos;
    for (std::size_t i = text.find(name); i != std::string::npos; i = text.find(name, i + 1)) {
        const std::size_t j = i + name.size();
        const bool links = i == 0 || !(WortZeichen(text[i - 1]) && WortZeichen(text[i]));
        const bool rechts = j == text.size() || !(WortZeichen(text[j - 1]) && WortZeichen(text[j]));
        if (links && rechts && !KopieSuffix(text, j)) return i;
    }
    return std::string::npos;
}

// The name another stamp takes when E is renamed from alt to neu; nothing
// when it keeps its name. A stamp that bears the old name itself is another
// stamp of that name, not one named after E: it keeps its name.
std::optional<std::string> Weitergegeben(const std::string& name, const std::string& alt, const std::string& neu) {
    if (neu.empty() || name == alt) return std::nullopt;
    const std::size_t i = GanzerName(name, alt);
    if (i == std::string::npos) return std::nullopt;
    return cutChars(std::string(name).replace(i, alt.size(), neu), kNameCap);
}

} // namespace

bool NameDoppelt(const TStempel* ZKette, const TStempel& E, const std::string& name) {
    for (const TStempel* s = ZKette; s; s = s->FStempelNachF)
        if (s->FIndex != E.FIndex && s->BezText.t == name) return true;
    return false;
}

bool BezeichnungWeitergeben(TStempel* ZKette, const TStempel& E, const std::string& alt, const std::string& neu) {
    const bool doppelt = NameDoppelt(ZKette, E, neu);
    // Names first, so that the designations below see every partner's new
    // name. A name cleared gives the others nothing to take over.
    for (TStempel* s = ZKette; s && !neu.empty(); s = s->FStempelNachF) {
        if (s->FIndex == E.FIndex) continue;
        if (auto n = Weitergegeben(s->BezText.t, alt, neu)) s->BezText.t = std::move(*n);
        // An open stem reference is empty; it never matches a name that was empty.
        if (!alt.empty() && s->StStammBez == alt) s->StStammBez = cutChars(neu, kNameCap);
    }
    for (TStempel* s = ZKette; s; s = s->FStempelNachF) {
        if (s->FIndex == E.FIndex) continue;
        for (char e : kEnds) {
            std::string& d = EndDesignation(*s, e);
            const std::string t = copyChars(d, 2, 0x7FFFFFFF);
            std::string letter = copyChars(d, 1, 1);
            const TStempel* partner = EndPartner(*s, e);
            if (partner == &E) {
                // The designation names E: its letter and E's name.
                if (letter.empty()) {
                    const char l = LinkLetter(*s, e);
                    if (l) letter.assign(1, l);
                }
                d = cutChars(letter + neu, kNameCap);
            } else if (!neu.empty() && !(partner && partner->BezText.t == t)) {
                // A partner renamed along with E, or a designation without
                // its partner: the old name as a whole part of it.
                if (const std::size_t i = GanzerName(t, alt); i != std::string::npos)
                    d = cutChars(letter + std::string(t).replace(i, alt.size(), neu), kNameCap);
            }
        }
    }
    return doppelt;
}

std::optional<std::string> WeitergabeDoppelt(const TStempel* ZKette, const TStempel& E, const std::string& alt,
                                             const std::string& neu) {
    // Every name as the rename leaves it: E's new name and the others'.
    std::vector<std::string> namen{cutChars(neu, kNameCap)};
    std::vector<std::size_t> getragen; // places of the names the rename changes
    for (const TStempel* s = ZKette; s; s = s->FStempelNachF) {
        if (s->FIndex == E.FIndex) continue;
        if (auto n = Weitergegeben(s->BezText.t, alt, neu)) {
            getragen.push_back(namen.size());
            namen.push_back(std::move(*n));
        } else {
            namen.push_back(s->BezText.t);
        }
    }
    for (std::size_t i : getragen)
        if (std::count(namen.begin(), namen.end(), namen[i]) > 1) return namen[i];
    return std::nullopt;
}

bool NameAendern(TStempel* ZKette, TStempel& E, const std::string& neu) {
    E.BezText.t = cutChars(neu, kNameCap);
    return NameDoppelt(ZKette, E, E.BezText.t);
}

std::vector<std::string> StammSammeln(const TStempel* ZKette, const TStempel& E) {
    std::vector<std::string> out;
    for (const TStempel* s = ZKette; s; s = s->FStempelNachF)
        if (s != &E && s->ZeiArt == TEArt::Sammelschiene && s->StStammBez == kStamm) out.push_back(s->BezText.t);
    return out;
}

StemView ZeiStammFrei(const TStempel* ZKette, const TStempel& E) {
    StemView v;
    const bool busbar = E.ZeiArt == TEArt::Sammelschiene;
    v.comboItems.push_back(busbar ? "Bezug = " + E.BezText.t : std::string("kein Stammbezug"));
    for (std::string& n : StammSammeln(ZKette, E)) v.comboItems.push_back(std::move(n));
    if (busbar && E.StStammBez == kStamm) {
        v.buttonStammVisible = true;
        v.buttonStammCaption = "Bezug " + E.BezText.t + " lösen";
        v.stammName = E.BezText.t;
        v.buttonSkizzeVisible = true;
        v.buttonSkizzeCaption = "Skizze vom " + E.BezText.t + " speichern";
        v.comboVisible = false;
        v.isStem = true;
        v.UfwName = cutChars(E.BezText.t, kNameCap);
        v.UfwXX = E.ZeiL.ZeiMX;
        v.UfwYY = E.ZeiL.ZeiMY;
    }
    if (E.StStammBez == kOhneStamm) {
        v.buttonStammVisible = true;
        v.buttonStammCaption = "Bezug zuordnen";
        v.comboVisible = false;
    } else if (!E.StStammBez.empty()) {
        v.buttonStammVisible = true;
        v.buttonStammCaption = "Bezug " + E.StStammBez + " lösen";
        v.stammName = E.StStammBez;
        v.comboVisible = false;
    }
    return v;
}

void StammWaehlen(TStempel& E, int item, const std::string& itemText) {
    if (!E.StStammBez.empty()) return;
    if (item >= 1)
        E.StStammBez = cutChars(itemText, kNameCap);
    else if (item == 0 && E.ZeiArt == TEArt::Sammelschiene)
        E.StStammBez = kStamm;
}

void StammLoesen(TStempel& E) { E.StStammBez.clear(); }

void StammTeileSchalten(TStempel* ZKette, const TStempel& stem) {
    const std::string name = stem.BezText.t;
    for (TStempel* s = ZKette; s; s = s->FStempelNachF) {
        const bool isStem = s->StStammBez == kStamm && s->BezText.t == name;
        const bool assigned = !name.empty() && s->StStammBez == name;
        if (isStem || assigned) s->BezText.ist = !s->BezText.ist;
    }
}

} // namespace beb
