/*
 * Keeps the help text as three constant pieces and writes them on demand. printUsage always writes
 * the usage line first. The short form then points to -help and returns. The full form writes the
 * front-end section, the current plan-cache size and the remaining sections, in that order.
 */
#include "driver/usage.h"

#include "core/options.h"

namespace {

// The text stops inside the plan-cache line, just before its default value, which printUsage
// inserts from planCacheSize so the help shows the value in force.
char const* const frontendsHead =
    "Frontends:\n"
    "\n"
    "-FD           Abductive diagnosis\n"
    "-FDmin        Abductive diagnosis, subset minimal\n"
    "-FDsingle     Abductive diagnosis, single error\n"
    "-FDmincost    Abductive diagnosis with Penalization\n"
    "-FR           Reiter's diagnosis\n"
    "-FRmin        Reiter's diagnosis, subset minimal\n"
    "-FRsingle     Reiter's diagnosis, single error\n"
    "-FP           Planning with \"K\" Action Language\n"
    "-FPopt        ...find optimistic plans in batch mode\n"
    "-FPsec        ...find secure plans in batch mode\n"
    "-FPc          Planning with \"C\" Action Language\n"
    "-FPcheck=<n>  Secure Check method <n>. Currently implemented: 1,2\n"
    "-FPsoundcheck=<n>    A sound secure check method.    \n"
    "-FPcompletecheck=<n> A complete secure check method. \n"
    "-planlength=<N> Maximum plan length for planning frontend\n"
    "-planminactions=<N> Minimum number of actions per time\n"
    "-planmaxactions=<N> Maximum number of actions per time\n"
    "-plancache=<N>  Size of the plan cache (number of plans, defaults to ";

// Closes the parenthesis left open at the end of frontendsHead; the two pieces must be changed
// together.
char const* const frontendsTail =
    ")\n"
    "-FS           SQL3\n"
    "\n";

// General, output and optimization options as fixed text; unlike the plan-cache size, no value in
// it is read from the current settings.
char const* const otherSections =
    "General Options:\n"
    "\n"
    "--            Also read input from stdin.\n"
    "-brave        Perform brave reasoning.\n"
    "-cautious     Perform cautious reasoning.\n"
    "-costbound=<N,..,N> Compute the models with cost <= <N,..,N> (N=_ indicates that no bound is required).\n"
    "-det          Compute the deterministic consequences.\n"
    "-wf, --well-founded Compute the well-founded model.\n"
    "-instantiate  Only ground and print the instantiation.\n"
    "-n=<n>        Compute at most <n> stable models (-n=0 and -n=all give all).\n"
    "-N=<N>        Limit integers to [0,<N>].\n"
    "-wait         Before terminating, wait until Return is pressed.\n"
    "\n"
    "Output Options:\n"
    "\n"
    "-filter=X[,Y[,...] Output only instances of the specified predicate(s).\n"
    " -pfilter=X[,Y[,...]\n"
    "              Output only positive instances of the specified predicate(s).\n"
    "-facts        Include facts as part of the output.\n"
    " -nofacts     Don't include facts as part of the output.\n"
    "-license      Print the license of this program.\n"
    "-silent       Suppress the startup banner and blank lines.\n"
    "-stats        Print statistics and timings regarding the computation.\n"
    "-v            Be a bit more verbose than usual.\n"
    "-wctrace      Print all (possibly not optimal) models \n"
    "              during computation of weak constraints.\n"
    "\n"
    "Optimizations:\n"
    "\n"
    "-OMS[-]       Magic Sets Rewriting.\n"
    "-OS[-]        Input subsumption checking.\n"
    "-O0           Disable all optimizations.\n"
    "-OR[-]        Input rewriting.\n"
    "-ORb[-]       Basic input rewriting.\n"
    "-ORp[-]       Projection rewriting.\n"
    "-ORdr[-]      Rewriting deletes rules whose body is\n"
    "              always false.\n"
    "-OGp[-]       Use special grounder for propositional input.\n"
    "-OGo(0|1|2)   Grounding performs (no|simple|advanced)\n"
    "              dynamic body reordering.\n"
    "-OGs          Grounding employs semi-naive evaluation.\n"
    "-OH[-]        Heuristics.\n"
    "-OM-          Special Model Checker mode. Not for general use!\n"
    "-OPf[-]       Partial model checking ``forwards''.\n"
    "\n"
    "Default options: -OR -ORdr -OGp -OGo2 -OGs -OH -OPf\n"
    "\n";

}  // namespace

void printUsage(std::ostream& out, bool full) {
    // A null invocation name prints as an empty string instead of a null pointer being streamed.
    out << "usage: " << (WhoAmI ? WhoAmI : "") << " {FRONTEND} {OPTIONS} [filename [filename [...]]]\n\n";
    if (!full) {
        out << "Specify -help for more detailed usage information.\n\n";
        return;
    }
    // The order matters: the number has to fall exactly between the head and tail pieces to
    // complete the plan-cache line.
    out << frontendsHead << planCacheSize << frontendsTail << otherSections;
}
