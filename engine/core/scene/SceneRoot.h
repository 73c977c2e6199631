// What the nodes of a loaded tree ask of the screen at its root; the screen class implements it.
#pragma once
#include <memory>
#include <string>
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

 protected:
  ~TSceneRoot() = default;
};

// The root whose scene file is loading (requests attach to it); null otherwise.
extern TSceneRoot* ScreenBeingLoaded;
