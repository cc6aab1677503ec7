#pragma once
#include <functional>
#include <memory>
#include <vector>

// Work over the rows of a picture split into bands that run side by side:
// for the image writers and filters whose rows do not depend on each
// other. The caller's thread works through the bands itself while kept
// threads help (one kept to each processor the program may run on), each
// taking the next band not yet taken, so that a helper the machine is slow
// to run costs no more than working alone; one the machine puts aside in
// the middle of a band is moved to the caller's processor.
namespace platform {

// The processors this program may run on (its affinity, which a user or a
// container may have narrowed), not the machine's count.
unsigned Processors();

// Rows `first` to `last`, inclusive.
struct Band {
    int first = 0;
    int last = -1;
};

// Rows 0 to rows - 1 split into consecutive bands of at least `leastRows`
// rows each (at most 64 bands); one band when the rows are too few for
// two; none for no rows.
std::vector<Band> SplitIntoBands(int rows, int leastRows);

// Runs work(band) once for every band, on the caller's thread and the
// helpers, and returns when every band is done. An exception thrown by a
// band is thrown again here once every band has ended (the first band's
// first). One band runs on the caller's thread alone.
void RunBands(const std::vector<Band>& bands, const std::function<void(const Band& band)>& work);
// RunBands, with finished(band) run on the caller's thread for every band
// in the bands' order, each as soon as the caller, between the bands it
// works itself and while it waits for the helpers', finds it and every
// band before it done: what is done can be reported on while the rest goes
// on. A band that failed, and every band after it, is not finished; what
// `finished` throws ends its calls and, once every band has ended, is
// thrown again here (before any later band's error).
void RunBands(const std::vector<Band>& bands, const std::function<void(const Band& band)>& work,
              const std::function<void(const Band& band)>& finished);
// RunBands on the loose helpers, kept threads that are not each kept to a
// processor of their own (the machine wakes them where it has room), no
// more than `helpers` of them woken beside the caller (none: the caller
// works every band itself): for work in many small pieces (ShareOut).
void RunLooseBands(const std::vector<Band>& bands, unsigned helpers,
                   const std::function<void(const Band& band)>& work);

// The rows of a band of pictures `width` pixels wide: about 130,000
// pixels, enough work to be worth handing over, small enough for a slow
// helper to hold up little.
int BandRows(int width);

// Makes the helper threads now (they wait for work), so that the first
// bands handed out do not wait for them to be made.
void StartHelpers();

// SplitIntoBands then RunBands.
void ForEachBand(int rows, int leastRows, const std::function<void(int first, int last)>& work);

// Work handed to the helpers while the caller goes on with its own:
// Finish runs it on the caller's thread when no helper has taken it yet
// (so a helper the machine is slow to run holds nothing up) and otherwise
// waits for it, then throws what it threw. Destroying it finishes it.
class WorkAside {
public:
    explicit WorkAside(std::function<void()> work);
    ~WorkAside();
    WorkAside(const WorkAside&) = delete;
    WorkAside& operator=(const WorkAside&) = delete;
    void Finish();

private:
    std::function<void()> work_;
    std::vector<Band> one_{Band{0, 0}};
    std::function<void(const Band&)> run_;
    std::shared_ptr<void> job_;
    bool offered_ = false;
};

}  // namespace platform
