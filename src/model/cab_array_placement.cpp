// Placing the chain of a line array: every element is turned about its
// hinge (rotation centre) and positioned so that it meets the element
// before it at the hinge points the cabinet and frame models define.

#include <cmath>

#include "model/cab_array.h"
#include "platform/scene3d/placement_hold.h"

namespace lumira {

namespace {

TPoint3D Pt(double x, double y, double z) {
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// Model points have Y up; the scene's Y points down.
TPoint3D Prime(const TPoint3D& q) { return {q.X, -q.Y, q.Z}; }

// Upper and lower hinge of one side of an element, in model coordinates with Y up.
struct THinges {
  TPoint3D Top, Bot;
};

// With back set, the back rotation points; otherwise the front pair.
THinges CabinetPair(const TCabModel& m, bool back) {
  if (back) {
    return {Pt(m.BackTopRotPointXm(), m.BackTopRotPointYm(), m.BackTopRotPointZm()),
            Pt(m.BackBotRotPointXm(), m.BackBotRotPointYm(), m.BackBotRotPointZm())};
  }
  return {Pt(m.FrontTopRotPointXm(), m.FrontTopRotPointYm(), m.FrontTopRotPointZm()),
          Pt(m.FrontBotRotPointXm(), m.FrontBotRotPointYm(), m.FrontBotRotPointZm())};
}

THinges FramePair(const TRigFrameModel& m, bool back) {
  if (back) {
    return {Pt(m.BackTopAnchorPointXm(), m.BackTopAnchorPointYm(), m.BackTopAnchorPointZm()),
            Pt(m.BackBotAnchorPointXm(), m.BackBotAnchorPointYm(), m.BackBotAnchorPointZm())};
  }
  return {Pt(m.FrontTopAnchorPointXm(), m.FrontTopAnchorPointYm(), m.FrontTopAnchorPointZm()),
          Pt(m.FrontBotAnchorPointXm(), m.FrontBotAnchorPointYm(), m.FrontBotAnchorPointZm())};
}

TPoint3D TopFlange(const TCabModel& m) { return Pt(m.TopFlangePointXm(), m.TopFlangePointYm(), m.TopFlangePointZm()); }
TPoint3D BotFlange(const TCabModel& m) { return Pt(m.BotFlangePointXm(), m.BotFlangePointYm(), m.BotFlangePointZm()); }

// A cabinet without a model counts as front-joined.
TJoinType JoinOf(const TCabinet* cab) { return cab->Model() ? cab->Model()->JoinType : TJoinType::zeaFrontJoin; }

const TRigFrameModel* FrameModelOf(const TControl3D* e) {
  const auto* frame = dynamic_cast<const TRiggingFrame*>(e);
  return frame != nullptr ? frame->Model().get() : nullptr;
}

// Flown and horizontal-cluster arrays hang downward, stacked ones build upward, and other
// mountings get no positions here.
enum class TPlacing { Hung, Stacked, None };

// The working state handed along the chain.
struct TChainWalk {
  // A and F are the hinge pairs of the current cabinet and frame; P is where the element just
  // placed, in its model coordinates, expects the next one to meet it.
  THinges A, F;
  TPoint3D P;
  // C is the cabinet being placed and N the one expected next; jc and jn are their join types.
  TCabinet* C = nullptr;
  TCabinet* N = nullptr;
  TJoinType jc = TJoinType::zeaFrontJoin, jn = TJoinType::zeaFrontJoin;
};

// A pair chosen by a join type: front, back, or nothing for a top hat.
template <typename Model, typename PairFn>
void PairByJoin(THinges& out, const Model& m, TJoinType join, PairFn pair) {
  // A top hat leaves out unchanged, so the element reuses the pair already held.
  if (join == TJoinType::zeaFrontJoin) out = pair(m, false);
  if (join == TJoinType::zeaBackJoin) out = pair(m, true);
}

void CabinetHinges(TChainWalk& w, TArrayMounting mounting, const TControl3D* prev, const TControl3D* next) {
  const TCabModel& m = *w.C->Model();
  const bool flown = mounting == TArrayMounting::zeaFlown;
  const bool stacked = mounting == TArrayMounting::zeaStacked;
  using J = TJoinType;
  // Equal joins take that side's pair; for example, two back-joined cabinets both use the back
  // points.
  if (w.jc == w.jn && w.jc != J::zeaTopHat) {
    w.A = CabinetPair(m, w.jc == J::zeaBackJoin);
  } else if (flown || stacked) {
    const THinges front = CabinetPair(m, false), back = CabinetPair(m, true);
    const bool backThenFront = w.jc == J::zeaBackJoin && w.jn == J::zeaFrontJoin;
    const bool frontThenBack = w.jc == J::zeaFrontJoin && w.jn == J::zeaBackJoin;
    // Flown, a back-joined cabinet before a front-joined one takes its top hinge from the back and
    // its bottom hinge from the front; stacked swaps the sides. Mixes that involve a top hat keep
    // A as it was.
    if (backThenFront) w.A = flown ? THinges{back.Top, front.Bot} : THinges{front.Top, back.Bot};
    if (frontThenBack) w.A = flown ? THinges{front.Top, back.Bot} : THinges{back.Top, front.Bot};
  }
  // A top-hat frame next to the cabinet swaps the touching hinge for a flange point, top or bottom
  // depending on the side and the mounting.
  if (const TRigFrameModel* fm = FrameModelOf(next)) {
    if (flown && fm->IsForTopHatUp) w.A.Bot = BotFlange(m);
    if (stacked && fm->IsForTopHatDown) w.A.Top = TopFlange(m);
  }
  if (const TRigFrameModel* fm = FrameModelOf(prev)) {
    if (flown && fm->IsForTopHatDown) w.A.Top = TopFlange(m);
    if (stacked && fm->IsForTopHatUp) w.A.Bot = BotFlange(m);
  }
}

void Place(TControl3D& e, const TPoint3D& centre, const TPoint3D& position) {
  e.SetRotationCenter(centre);
  e.SetPosition(position);
}

}  // namespace

void TCabArray::SetPositionsInsideArray() {
  // The walk reads CabinetList[0] unconditionally, hence the early return.
  if (CabinetList.empty() || ChildrenCount() == 0) return;
  const TPlacementHold hold(*this);
  TChainWalk w;
  w.C = CabinetList[0];
  w.N = CabinetList.size() >= 2 ? CabinetList[1] : nullptr;
  w.jc = JoinOf(w.C);
  // A single cabinet has no successor, so jn takes jc.
  w.jn = w.N != nullptr ? JoinOf(w.N) : w.jc;
  const TPlacing placing = (FArrayMounting == TArrayMounting::zeaFlown ||
                            FArrayMounting == TArrayMounting::zeaHorizCluster)
                               ? TPlacing::Hung
                               : (FArrayMounting == TArrayMounting::zeaStacked ? TPlacing::Stacked : TPlacing::None);
  const bool hung = placing == TPlacing::Hung;

  // Entry 0 is the array, so the head's prev is the array and the last element's next is null.
  for (int i = 1; i <= NObjects(); ++i) {
    TControl3D* e = ArrayList[static_cast<size_t>(i)];
    const TControl3D* prev = ArrayList[static_cast<size_t>(i - 1)];
    const TControl3D* next = i < NObjects() ? ArrayList[static_cast<size_t>(i + 1)] : nullptr;
    auto* cab = dynamic_cast<TCabinet*>(e);
    const bool spacer = dynamic_cast<TZeDummy*>(e) != nullptr;
    const TRigFrameModel* fm = FrameModelOf(e);
    const bool head = i == 1;

    // Hinge points.
    if (head) {
      if (fm != nullptr) {
        PairByJoin(w.F, *fm, w.jc, FramePair);
      } else if ((cab != nullptr || spacer) && w.C->Model()) {
        PairByJoin(w.A, *w.C->Model(), w.jc, CabinetPair);
      }
    } else {
      if (cab != nullptr && cab == w.N) {
        w.C = w.N;
        const int pos = w.C->ArrayCabinetPosID;
        // The new current cabinet's ArrayCabinetPosID indexes its successor in CabinetList; when
        // the index is out of range, the cabinet is its own successor.
        w.N = pos >= 0 && pos < NCabinets() ? CabinetList[static_cast<size_t>(pos)] : w.C;
        w.jc = JoinOf(w.C);
        w.jn = JoinOf(w.N);
      }
      if (cab != nullptr && w.C->Model()) {
        CabinetHinges(w, FArrayMounting, prev, next);
      } else if (spacer && w.C->Model()) {
        // A spacer takes the current cabinet's hinges on the side of the coming join.
        PairByJoin(w.A, *w.C->Model(), w.jn, CabinetPair);
      } else if (fm != nullptr) {
        PairByJoin(w.F, *fm, w.jn, FramePair);
      }
    }

    // Other mountings still run the hinge bookkeeping above but keep their positions.
    if (placing == TPlacing::None) continue;
    const TPoint3D P = w.P;
    if (fm != nullptr) {
      const THinges& F = w.F;
      if (head && FHungFromOrigin) {
        // A hung array stays hung: SetArrayOrigin moves the head again only
        // when the fly point changes.
        HangHeadFromOrigin(*e);
      } else if (head) {
        // An unhung head frame turns about its top anchor when hung and about its bottom anchor
        // when stacked.
        Place(*e, Prime(hung ? F.Top : F.Bot), hung ? TPoint3D{-F.Bot.X, F.Top.Y, 0} : TPoint3D{-F.Top.X, 0, 0});
      } else if (hung) {
        // Hung: the top anchor is offset onto P with a positive vertical gap; stacked uses the
        // bottom anchor, a negative gap and the opposite Z sign.
        Place(*e, Prime(F.Top), {P.X - F.Top.X, std::fabs(P.Y - F.Top.Y), P.Z - F.Top.Z});
      } else {
        Place(*e, Prime(F.Bot), {P.X - F.Bot.X, -std::fabs(P.Y - F.Bot.Y), F.Bot.Z - P.Z});
      }
      // The next element meets this frame at its bottom anchor when hung and at its top anchor
      // when stacked.
      w.P = hung ? F.Bot : F.Top;
    } else if (spacer) {
      const THinges& A = w.A;
      if (head) {
        Place(*e, {}, {});
        w.P = {A.Bot.X, 0, A.Bot.Z};
      } else if (hung) {
        // Spacers get no vertical offset: only X and Z bring them onto P.
        Place(*e, Prime(A.Top), {P.X - A.Top.X, 0, P.Z - A.Top.Z});
        w.P = A.Bot;
      } else {
        Place(*e, Prime(A.Bot), {P.X - A.Bot.X, 0, A.Bot.Z - P.Z});
        w.P = A.Top;
      }
    } else if (cab != nullptr) {
      const THinges& A = w.A;
      if (hung) {
        // For example, P = (0, 0.5, 0) and A.Top = (0.1, 0.1, 0) give the position (-0.1, 0.4, 0).
        Place(*w.C, Prime(A.Top), {P.X - A.Top.X, std::fabs(P.Y - A.Top.Y), P.Z - A.Top.Z});
        w.P = A.Bot;
      } else {
        Place(*w.C, Prime(A.Bot), {P.X - A.Bot.X, -std::fabs(P.Y - A.Bot.Y), A.Bot.Z - P.Z});
        w.P = A.Top;
      }
      // The head cabinet keeps its rotation centre but goes back to its parent's origin.
      if (head) w.C->SetPosition({0, 0, 0});
    }
  }
}

}  // namespace lumira
