/*
 * Converts between JSON values and the host's numbers, points, rotations, matrices and times. The
 * readers check the type first, then the range, and throw a Fault at the first problem; compound
 * readers such as matrix go through point, reals and real, extending the path at each level so
 * that the message names the exact element. The writers mirror them, and refuse text or numbers
 * the form cannot hold. A change to the layout on one side needs the same change on the other.
 */
#include "scene/files/scene_json_fields.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "host/file_number.h"
#include "scene/files/one_line.h"

namespace scene::json_form {
namespace {

// A quaternion whose length is this far from 1 is no rotation but a mistake.
constexpr double UNIT_TOLERANCE = 1e-3;

}  // namespace

const char* kind(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::object:
      return "an object";
    case json::value_t::array:
      return "a list";
    case json::value_t::string:
      return "a string";
    case json::value_t::boolean:
      return "a boolean";
    default:
      return "a number";
  }
}

namespace {

[[noreturn]] void wrongType(const json& v, const std::string& path, const char* wanted) {
  fault(quote(path) + " must be " + wanted + ", not " + kind(v));
}

// The float the text of f reads back as, taken as the double of that text,
// so the written number is as short as f allows: 0.1f is written 0.1.
double shortest(float f) {
  // Widening 0.1f directly would give 0.10000000149011612. realValue has refused numbers that are
  // not finite before it calls this.
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
  double d = 0.0;
  std::from_chars(buf, end, d);
  return d;
}

// Whole numbers read better without ".0"; -0 stays a fraction to keep its sign.
json wholeOrFraction(double d) {
  // Below 2^53 a double holds whole numbers exactly, and the bound also keeps the cast within
  // int64_t. So 2.0 becomes 2, while 2.5 and 1e20 stay doubles.
  if (d == std::floor(d) && std::fabs(d) < 0x1p53 && !(d == 0.0 && std::signbit(d))) return static_cast<int64_t>(d);
  return d;
}

std::string range(int64_t min, int64_t max) { return std::to_string(min) + " to " + std::to_string(max); }

template <size_t N>
void reals(const json& v, const std::string& path, float (&out)[N], const char* wanted) {
  if (!v.is_array() || v.size() != N) {
    if (v.is_array())
      fault(quote(path) + " must be " + wanted + ", not a list of " + std::to_string(v.size()) + " numbers");
    wrongType(v, path, wanted);
  }
  // Each element is read under its own path, so a bad third number is reported as "path[2]".
  for (size_t i = 0; i < N; ++i) out[i] = real(v[i], element(path, i));
}

}  // namespace

void fault(const std::string& what) { throw Fault(what); }

std::string member(const std::string& path, const std::string& name) { return path.empty() ? name : path + "." + name; }

std::string element(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Keeps a reference to value, not a copy: the JSON must outlive this object. The parameter path
// has been moved from, so the body uses path_.
Fields::Fields(const json& value, std::string path, std::initializer_list<const char*> names)
    : value_(value), path_(std::move(path)) {
  if (!value_.is_object()) {
    // An empty path stands for the document itself, which has no field name to quote.
    if (path_.empty()) fault(std::string("the description must be an object, not ") + kind(value_));
    wrongType(value_, path_, "an object");
  }
  for (const auto& [key, v] : value_.items()) {
    bool known = false;
    for (const char* n : names) known = known || key == n;
    if (!known) fault("unknown field " + quote(member(path_, key)));
  }
}

const json* Fields::find(const char* name) const {
  // A field present with the value null is found, not absent; the reader it is passed to then
  // judges its type. The pointer leads into the caller's JSON.
  const auto it = value_.find(name);
  return it == value_.end() ? nullptr : &*it;
}

const json& Fields::get(const char* name) const {
  const json* v = find(name);
  if (!v) fault(quote(path(name)) + " is missing");
  return *v;
}

const json& objectOf(const json& v, const std::string& path) {
  if (!v.is_object()) wrongType(v, path, "an object");
  return v;
}

const json& arrayOf(const json& v, const std::string& path) {
  if (!v.is_array()) wrongType(v, path, "a list");
  return v;
}

std::string text(const json& v, const std::string& path) {
  if (!v.is_string()) wrongType(v, path, "a string");
  return v.get<std::string>();
}

float real(const json& v, const std::string& path) {
  if (!v.is_number()) wrongType(v, path, "a number");
  const double d = v.get<double>();
  // Tested as a double, before narrowing: the accepted range lies well within float's, so the cast
  // cannot give infinity.
  if (!isFileNumber(d)) fault(quote(path) + " " + fileNumberProblem(d));
  return static_cast<float>(d);
}

int64_t whole(const json& v, const std::string& path, int64_t min, int64_t max) {
  if (!v.is_number()) wrongType(v, path, "a whole number");
  // This test has to come before is_number_integer, which is also true for unsigned values: 2^63
  // read as int64_t would turn negative. A negative max is tested apart, because cast to uint64_t
  // it would become a huge bound.
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    if (max < 0 || u > uint64_t(max)) fault(quote(path) + " is " + std::to_string(u) + ", outside " + range(min, max));
    return static_cast<int64_t>(u);
  }
  if (v.is_number_integer()) {
    const int64_t i = v.get<int64_t>();
    if (i < min || i > max) fault(quote(path) + " is " + std::to_string(i) + ", outside " + range(min, max));
    return i;
  }
  // What is left is a floating number: 3.0 is taken as 3, and 2.5 is refused as not whole.
  const double d = v.get<double>();
  if (d != std::floor(d)) fault(quote(path) + " is " + numberText(d) + ", not a whole number");
  if (d < double(min) || d > double(max)) fault(quote(path) + " is " + numberText(d) + ", outside " + range(min, max));
  return static_cast<int64_t>(d);
}

bool boolean(const json& v, const std::string& path) {
  if (!v.is_boolean()) wrongType(v, path, "true or false");
  return v.get<bool>();
}

int32_t flagInteger(const json& v, const std::string& path) {
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  // Tested here although whole would refuse it too, so that the message also offers true and
  // false.
  if (!v.is_number()) wrongType(v, path, "true, false or a whole number");
  return static_cast<int32_t>(whole(v, path, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

Point3 point(const json& v, const std::string& path) {
  float f[3];
  reals(v, path, f, "a list of three numbers [x, y, z]");
  return {f[0], f[1], f[2]};
}

UVVert uv(const json& v, const std::string& path) {
  float f[2];
  reals(v, path, f, "a list of two numbers [u, v]");
  return {f[0], f[1]};
}

Quat rotation(const json& v, const std::string& path) {
  float f[4];
  reals(v, path, f, "a quaternion [x, y, z, w]");
  // Summed in double: components may reach 1e30, whose square overflows a float.
  const double length =
      std::sqrt(double(f[0]) * f[0] + double(f[1]) * f[1] + double(f[2]) * f[2] + double(f[3]) * f[3]);
  // [0, 0, 0, 0.9995] is 0.0005 off and passes, without being normalized; [0, 0, 0, 1.01] is
  // refused.
  if (!(std::fabs(length - 1.0) <= UNIT_TOLERANCE))
    fault(quote(path) + " has the length " + numberText(length) + ", not 1: a rotation is a unit quaternion");
  return {f[0], f[1], f[2], f[3]};
}

Matrix3 matrix(const json& v, const std::string& path) {
  if (!v.is_array() || v.size() != 4) {
    if (v.is_array())
      fault(quote(path) + " must be four rows of three numbers, not " + std::to_string(v.size()) + " rows");
    wrongType(v, path, "four rows of three numbers");
  }
  Point3 rows[4];
  // A bad number in the last row is named by both indices, as in "path[3][0]".
  for (size_t i = 0; i < 4; ++i) rows[i] = point(v[i], element(path, i));
  return Matrix3(rows[0], rows[1], rows[2], rows[3]);
}

TimeValue frameTicks(const json& v, const std::string& path) {
  if (!v.is_number()) wrongType(v, path, "a frame number");
  // Kept as a double until the range is checked, since converting an out-of-range double to an
  // integer is undefined.
  const double ticks = std::round(v.get<double>() * TICKS_PER_FRAME);
  // The infinite times are the host's markers, never a frame.
  if (!(ticks > double(TIME_NEGINFINITY) && ticks < double(TIME_POSINFINITY)))
    fault(quote(path) + " is " + numberText(v.get<double>()) + ", beyond the host's time range");
  return static_cast<TimeValue>(ticks);
}

json textValue(const std::string& s, const std::string& path) {
  // The dump is made only for its check: nlohmann throws type_error on invalid UTF-8. Doing it
  // here ties the problem to a field, where a dump of the whole description could not.
  json v = s;
  try {
    (void)v.dump();
  } catch (const json::type_error&) {
    fault(quote(path) + " is not valid UTF-8 text");
  }
  return v;
}

json realValue(float f, const std::string& path) {
  // The check comes first, as shortest and wholeOrFraction expect a finite number. 0.1f is written
  // 0.1 and 2.0f is written 2.
  if (!isFileNumber(f)) fault(quote(path) + " " + fileNumberProblem(f));
  return wholeOrFraction(shortest(f));
}

json pointValue(const Point3& p, const std::string& path) {
  return json::array(
      {realValue(p.x, element(path, 0)), realValue(p.y, element(path, 1)), realValue(p.z, element(path, 2))});
}

json uvValue(const UVVert& t, const std::string& path) {
  return json::array({realValue(t.u, element(path, 0)), realValue(t.v, element(path, 1))});
}

json quatValue(const Quat& q, const std::string& path) {
  // The order x, y, z, w is the one rotation reads.
  return json::array({realValue(q.x, element(path, 0)), realValue(q.y, element(path, 1)),
                      realValue(q.z, element(path, 2)), realValue(q.w, element(path, 3))});
}

json matrixValue(const Matrix3& m, const std::string& path) {
  json rows = json::array();
  for (int i = 0; i < 4; ++i) rows.push_back(pointValue(m.GetRow(i), element(path, i)));
  return rows;
}

json frameValue(TimeValue ticks) {
  // Half a frame is written 0.5. frameTicks multiplies and rounds, which brings back the same tick
  // although the division may not be exact.
  if (ticks % TICKS_PER_FRAME == 0) return ticks / TICKS_PER_FRAME;
  return double(ticks) / TICKS_PER_FRAME;
}

json frameNumberValue(double frames) { return wholeOrFraction(frames); }

json flagValue(int32_t v) {
  // The reverse of flagInteger: 1 becomes true and reads back as 1, while 2 stays the number 2 and
  // is not flattened to true.
  if (v == 0 || v == 1) return v == 1;
  return v;
}

}  // namespace scene::json_form
