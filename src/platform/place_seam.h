#pragma once
// For tests only. Nothing outside the process can be timed to act between two
// steps of a put-in-place or a move, so a test sets this hook to kill the process
// at a step, or to put a file at the target between two steps; and the file
// systems that refuse parts of a never-replacing rename are not at hand.
namespace zentrova::platform::test_seam {

enum class PlaceStep {
  kNaming,       // before each attempt to give the finished item the target's name
  kCompared,     // a file with the same bytes stands at the target: compared, before the item is dropped
  kTrashingOld,  // something else stands at the target: before it goes to the trash
  kOldTrashed,   // it is in the trash: before the name is tried again
  kLinked,       // the rename's link road: the item holds both names, before its own goes
  kNamed,        // the item has the target's name: before it is sealed (a nameless file closed)
};

// Called at each step by the put-in-place (PutItemInPlaceAt and every caller of it).
extern void (*atPlaceStep)(PlaceStep step);

// What a test makes the never-replacing rename take as refused by the file
// system, to walk the roads that file systems without the flag or without
// hard links take.
enum class RenameRefusal { kNone, kNoReplaceFlag, kFlagAndLinks };
extern RenameRefusal refusedRename;
// When not 0, the link that rename makes fails with this error, as a file
// system's refusal would (EPERM: it makes no links; EMLINK, ENOSPC: this one not).
extern int refusedLinkError;

// Calls the hook when a test set one.
inline void PlaceStepReached(PlaceStep step) {
  if (atPlaceStep) atPlaceStep(step);
}

}  // namespace zentrova::platform::test_seam
