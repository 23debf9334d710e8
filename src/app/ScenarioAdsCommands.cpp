// Ad stand-in controls and expectations (ads, expect
// shows/loads/banner/event/eventcount/primecall).
#include <algorithm>

#include "ads/AllAdsFunctions.h"
#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "app/Setup.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/PrimeControls.h"
#include "platform/services/PrimeNetwork.h"
#include "platform/services/VistaControls.h"
#include "platform/services/VistaNetwork.h"

namespace parkade {

namespace {

using R = ScenarioRunner;
using L = ScenarioLine;

// Commands reach the controls through here, so a run without this network stops with a scenario
// error instead of using a null pointer.
services::PrimeControls& prime(R& r) {
    services::PrimeControls* p = r.app().adStandIns().prime;
    if (!p) throw ScenarioError("this run has no ad network Prime");
    return *p;
}

services::VistaControls& vista(R& r) {
    services::VistaControls* v = r.app().adStandIns().vista;
    if (!v) throw ScenarioError("this run has no ad network Vista");
    return *v;
}

// Without a service an event expectation ends in an error; it does not count as zero events sent.
services::AnalyticsService& analytics(R& r) {
    auto* a = r.engine().platform().analytics;
    if (!a) throw ScenarioError("this run has no analytics service");
    return *a;
}

// Stops a misspelt placement here, before it reaches the controls. Callers handle the words
// "length" and "outcome" first, since either would be refused as a placement.
const std::string& primePlacement(const L& l, std::size_t index) {
    const std::string& p = l.words[index];
    if (p != "interstitial0" && p != "interstitial1" && p != "rewarded")
        throw ScenarioError("'" + p + "' is not a Prime placement (interstitial0, interstitial1, " +
                            "rewarded) nor outcome");
    return p;
}

const std::string& vistaPlacement(const L& l, std::size_t index) {
    const std::string& p = l.words[index];
    if (p != "rewardedVideo" && p != "default")
        throw ScenarioError("'" + p + "' is not a Vista placement (rewardedVideo, default) " +
                            "nor outcome");
    return p;
}

// "length S": full-screen ads shown from now on last S seconds of the frame loop's clock, as
// they do in the window.
services::AdLength lengthArg(const L& l) {
    // The count leaves out the first word: "ads prime length 5" has three arguments, and the
    // seconds are words[3].
    R::requireCount(l, 3, 3);
    const float seconds = R::floatArg(l, 3);
    // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
    if (!(seconds > 0)) throw ScenarioError("an ad's length must be above 0 seconds");
    return {2, seconds};
}

// ads prime P ready|empty, ads prime P fill on|off, ads prime outcome rewarded|closed,
// ads prime length S
void adsPrime(R& r, const L& l) {
    // Four arguments are needed only by the fill form; the other forms take three and check that
    // for themselves or by the size of the line.
    R::requireCount(l, 3, 4);
    services::PrimeControls& p = prime(r);
    if (l.words[2] == "length") {
        p.setAdLength(lengthArg(l));
        return;
    }
    if (l.words[2] == "outcome") {
        // The check at the top also lets four arguments through, so it is narrowed here; otherwise
        // a surplus word after the outcome would be ignored.
        R::requireCount(l, 3, 3);
        const auto outcome = services::primeOutcomeFromName(l.words[3]);
        if (!outcome) throw ScenarioError("'" + l.words[3] + "' is neither rewarded nor closed");
        p.setOutcome(*outcome);
        return;
    }
    const std::string& placement = primePlacement(l, 2);
    // The number of words picks the form: "ads prime rewarded ready" has four and sets the loaded
    // state, "ads prime rewarded fill on" has five and sets the fill.
    if (l.words.size() == 4) {
        p.setLoaded(placement, R::boolArg(l, 3, "ready", "empty"));
        return;
    }
    if (l.words[3] != "fill")
        throw ScenarioError("'" + l.words[3] + "' is not fill (ads prime " + placement +
                            " fill on|off)");
    p.setFill(placement, R::boolArg(l, 4, "on", "off"));
}

// ads vista P ready|empty, ads vista outcome finished|skipped|failed, ads vista length S
void adsVista(R& r, const L& l) {
    R::requireCount(l, 3, 3);
    services::VistaControls& v = vista(r);
    if (l.words[2] == "length") {
        v.setAdLength(lengthArg(l));
        return;
    }
    if (l.words[2] == "outcome") {
        const auto outcome = services::showResultFromName(l.words[3]);
        if (!outcome)
            throw ScenarioError("'" + l.words[3] + "' is not one of finished, skipped, failed");
        v.setOutcome(*outcome);
        return;
    }
    v.setReady(vistaPlacement(l, 2), R::boolArg(l, 3, "ready", "empty"));
}

// ads throw prime|vista on|off
void adsThrow(R& r, const L& l) {
    R::requireCount(l, 3, 3);
    // Read before the network is chosen, so a wrong on|off word is reported ahead of a wrong
    // network name.
    const bool on = R::boolArg(l, 3, "on", "off");
    if (l.words[2] == "prime")
        prime(r).setThrows(on);
    else if (l.words[2] == "vista")
        vista(r).setThrows(on);
    else
        throw ScenarioError("'" + l.words[2] + "' is neither prime nor vista");
}

// ads close: the player presses the close or skip button of the full-screen ad on screen.
void adsClose(R& r, const L& l) {
    R::requireCount(l, 1, 1);
    // The two calls do the closing themselves. Prime is tried first and Vista only when Prime had
    // nothing to close, so one command does not close an ad on both networks.
    if (!prime(r).closeShown() && !vista(r).skipShown())
        throw ScenarioError("no full-screen ad is on screen to close");
}

// "prime-interstitial0" -> network and placement.
struct Placement {
    // Selects whose counters are asked: true for Prime, false for Vista.
    bool isPrime;
    // The placement without its network prefix, as the controls expect it.
    std::string name;
};

// Compares the whole word with each prefix and name joined: "vista-default" gives false and
// "default", while a bare "default" matches nothing and throws.
Placement placementArg(const L& l, std::size_t index) {
    const std::string& w = l.words[index];
    for (const char* name : {"interstitial0", "interstitial1", "rewarded"})
        if (w == std::string("prime-") + name) return {true, name};
    for (const char* name : {"rewardedVideo", "default"})
        if (w == std::string("vista-") + name) return {false, name};
    throw ScenarioError("'" + w + "' is not one of prime-interstitial0, prime-interstitial1, " +
                        "prime-rewarded, vista-rewardedVideo, vista-default");
}

void expectShows(R& r, const L& l) {
    R::requireCount(l, 3, 3);
    const Placement p = placementArg(l, 2);
    const int want = R::intArg(l, 3);
    // Only the named network is looked up, so this works in a run that lacks the other one.
    const int got = p.isPrime ? prime(r).shows(p.name) : vista(r).shows(p.name);
    r.expectThat(l, got == want, "shows " + l.words[2] + " " + l.words[3], std::to_string(got));
}

void expectLoads(R& r, const L& l) {
    R::requireCount(l, 3, 3);
    const Placement p = placementArg(l, 2);
    if (!p.isPrime)
        throw ScenarioError("'" + l.words[2] + "': Vista loads its placements itself, the game " +
                            "asks only whether they are ready");
    const int want = R::intArg(l, 3);
    const int got = prime(r).loads(p.name);
    r.expectThat(l, got == want, "loads " + l.words[2] + " " + l.words[3], std::to_string(got));
}

void expectBanner(R& r, const L& l) {
    R::requireCount(l, 3, 3);
    const std::string& want = l.words[3];
    // Checked before the lookup, so a misspelt state is reported as a bad command, not as a failed
    // expectation.
    if (want != "visible" && want != "hidden" && want != "absent")
        throw ScenarioError("'" + want + "' is not one of visible, hidden, absent");
    // Looked up without Instance(), which would register a manager as a side effect.
    auto* manager = r.engine().findByClass<AllAdsFunctions>();
    // A missing manager is an error of its own, so "absent" can pass only while an active manager
    // exists.
    if (!manager) throw ScenarioError("no active AllAdsFunctions");
    // The answer has two levels: no slot at all for an unknown field name, or a slot whose pointer
    // is null when it holds no banner, which is reported as absent.
    const auto slot = manager->slotByField(l.words[2]);
    if (!slot)
        throw ScenarioError("'" + l.words[2] + "' is not a slot field of AllAdsFunctions " +
                            "(bannerView, bannerViewRectangle, bannerNative, bannerNative1, " +
                            "bannerSmartCustom, bannerSmartCustomRight)");
    const std::string got = !*slot ? "absent" : (*slot)->visible() ? "visible" : "hidden";
    r.expectThat(l, got == want, "banner " + l.words[2] + " " + want, got);
}

// Counts exact name matches among the events since the scenario window was last marked, so earlier
// events do not count.
long eventCount(R& r, const std::string& name) {
    const auto events = analytics(r).eventsSinceWindow();
    return std::count(events.begin(), events.end(), name);
}

void expectEvent(R& r, const L& l) {
    R::requireCount(l, 2, 2);
    // One or more is enough. To check that an event was not sent, a script uses "expect eventcount
    // NAME 0".
    r.expectThat(l, eventCount(r, l.words[2]) > 0, "event " + l.words[2], "not sent");
}

void expectEventCount(R& r, const L& l) {
    R::requireCount(l, 3, 3);
    const long got = eventCount(r, l.words[2]);
    r.expectThat(l, got == R::intArg(l, 3), "eventcount " + l.words[2] + " " + l.words[3],
                 std::to_string(got));
}

// expect primecall INDEX TEXT: the INDEX-th (from 0) call the game made on Prime since launch.
void expectPrimeCall(R& r, const L& l) {
    R::requireCount(l, 3, 3);
    const int index = R::intArg(l, 2);
    // Refused before the cast to an unsigned type, where -1 would become a huge index and look
    // like a call that was not made yet.
    if (index < 0) throw ScenarioError("call index must not be negative");
    const auto& calls = prime(r).calls();
    const auto i = static_cast<std::size_t>(index);
    // An index past the end is a failed expectation, not a script error: index 3 after two calls
    // reports "only 2 calls".
    const std::string got = i < calls.size() ? "\"" + calls[i] + "\""
                                             : "only " + std::to_string(calls.size()) + " calls";
    // The bounds test has to come first, as it keeps calls[i] from being read past the end.
    r.expectThat(l, i < calls.size() && calls[i] == l.words[3],
                 "primecall " + l.words[2] + " \"" + l.words[3] + "\"", got);
}

// expect countdown N|none: the whole seconds the full-screen ad on top shows as left, or that
// none is up.
void expectCountdown(R& r, const L& l) {
    R::requireCount(l, 2, 2);
    const services::AdStandIns& ads = r.app().adStandIns();
    // The ad on top may belong to either network, so both are needed to find it.
    if (!ads.prime || !ads.vista) throw ScenarioError("this run has no ad stand-ins");
    const services::AdOnScreen* top =
        services::adOnTop(ads.prime->onScreen(), ads.vista->onScreen());
    // Both sides become text so that "none" and a number of seconds share one comparison.
    const std::string want = l.words[2] == "none" ? "none" : std::to_string(R::intArg(l, 2));
    const GameTime& t = r.engine().time();
    const std::string got =
        top ? std::to_string(services::countdownSeconds(*top, t.frame, t.realTime)) : "none";
    r.expectThat(l, got == want, "countdown " + l.words[2], got);
}

}  // namespace

void addAdsCommands(ScenarioRunner& r) {
    r.addCommand("ads prime", adsPrime);
    r.addCommand("ads vista", adsVista);
    r.addCommand("ads throw", adsThrow);
    r.addCommand("ads close", adsClose);
    // This handler only throws. It names the second word, or an empty one when the line is just
    // "ads", where reading words[1] would be out of range.
    r.addCommand("ads", [](R&, const L& l) {
        throw ScenarioError("ads takes prime, vista, throw or close, not '" +
                            (l.words.size() > 1 ? l.words[1] : std::string()) + "'");
    });
    r.addCommand("expect shows", expectShows);
    r.addCommand("expect loads", expectLoads);
    r.addCommand("expect banner", expectBanner);
    r.addCommand("expect event", expectEvent);
    r.addCommand("expect eventcount", expectEventCount);
    r.addCommand("expect primecall", expectPrimeCall);
    r.addCommand("expect countdown", expectCountdown);
}

}  // namespace parkade
