/*
 * Supplies validity, bounding boxes, copying and conversion for objects, working from their points
 * or their mesh.
 */
#include "host/object.h"

Interval Object::ObjectValidity(TimeValue t) {
  return ChannelValidity(t, TOPO_CHAN_NUM) & ChannelValidity(t, GEOM_CHAN_NUM);
}

void Object::UpdateValidity(int channel, Interval iv) { channelValidity_[channel & 1] &= iv; }

void Object::GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm, bool useSel) {
  box.Init();
  int n = NumPoints();
  for (int i = 0; i < n; ++i) box += tm ? GetPoint(i) * *tm : GetPoint(i);
}

void TriObject::GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm, bool useSel) {
  box = mesh.getBoundingBox(tm);
}

// A new object starts with FOREVER on both channels, so the intervals are carried over along with
// the mesh.
RefTargetHandle TriObject::Clone(RemapDir& remap) {
  TriObject* o = new TriObject;
  o->mesh = mesh;
  o->SetChannelValidity(TOPO_CHAN_NUM, ChannelValidity(0, TOPO_CHAN_NUM));
  o->SetChannelValidity(GEOM_CHAN_NUM, ChannelValidity(0, GEOM_CHAN_NUM));
  return o;
}

// A match returns this very object, not a copy, so compare pointers before deleting the result.
Object* TriObject::ConvertToType(TimeValue t, Class_ID obtype) {
  return obtype == triObjectClassID ? this : nullptr;
}

TriObject* NewTriObject() { return new TriObject; }
