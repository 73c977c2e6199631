// What the nodes of a loaded tree ask of the screen at its root; the screen class implements it.
#pragma once
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class TAppObj;
class TAppRequest;

class TSceneRoot {
 public:
  // Field requests made while the tree loads, run once it is loaded.
  std::vector<std::shared_ptr<TAppRequest>> Requests;

  virtual TAppObj& RootObject() = 0;
  // The tree changed: the layered lists are rebuilt before the next pass.
  virtual void MarkLayersDirty() = 0;
  // 1 + the largest Id of the tree's game objects.
  virtual int GetNewId() const = 0;
  // Line `index` (from 1) of the root's text file; "" when there is none.
  virtual std::string GetTxt(int index) const = 0;

  // While the scene file loads, the ids of the tree's game objects are kept in a set, so that a
  // new object's id is checked without a search of the tree.
  bool KeepsLoadIds() const { return loadIdsDepth_ > 0; }
  // False when no game object of the tree holds the id (only while the ids are kept).
  bool LoadIdMayBeTaken(int id) const { return loadIds_.count(id) != 0; }
  void NoteLoadId(int id);
  // The ids of the subtree's game objects (a node joining the tree during loading).
  void NoteLoadIds(const TAppObj& subtree);

 protected:
  ~TSceneRoot() = default;
  std::unordered_set<int> loadIds_;
  int loadIdsDepth_ = 0;
};

// The root whose scene file is loading (requests attach to it); null otherwise.
extern TSceneRoot* ScreenBeingLoaded;
