#!/usr/bin/env bash
# A bake on a real one-node Slurm cluster started on this machine: munged,
# slurmctld and slurmd with their key, configuration, state, spool, logs and
# pid files in a temporary folder, on free ports of the loopback address, so
# that nothing of the system's own is touched.
#   1. `skelvane farm slurm --submit` bakes frames 0-39 of the big scene in 4
#      tasks; every file equals a local run's byte for byte, and the check
#      job's manifest lists them with their sizes and SHA-256.
#   2. The generated scripts submitted by hand, held: once two tasks are done
#      the scene is damaged, the other two fail, and the check job names their
#      frames and fails.
# Exit 77 (skipped, with the reason) when Slurm or munge is not installed.
# Every wait is bounded; the daemons are stopped however the test ends.
set -euo pipefail

PROGRAM=$(readlink -f "$1")
SKIP=77
# The whole test's bound; the waits below have their own.
LIMIT_SECONDS=480

skip() {
  echo "SKIPPED: $*"
  exit $SKIP
}
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

for tool in munged mungekey slurmctld slurmd sbatch scontrol sinfo sha256sum; do
  command -v "$tool" >/dev/null ||
    skip "'$tool' is not installed; the local Slurm cluster needs Debian's slurm-wlm and munge (./dev test installs them)"
done
[ -x "$PROGRAM" ] || fail "no program at $1"
[ "${2:-}" = --sanitized ] &&
  skip "a build under the sanitizers; the local Slurm cluster test runs in the normal build (./dev test)"

# Four 7.5 MB frames per task and a local run to compare: 600 MB at most.
free_mb=$(df -Pm "${TMPDIR:-/tmp}" | awk 'NR == 2 { print $4 }')
[ "$free_mb" -ge 1024 ] || skip "the temporary folder has $free_mb MB free; the bake needs 1 GB"

T=$(mktemp -d "${TMPDIR:-/tmp}/skelvane-slurm-XXXXXX")
export SLURM_CONF="$T/etc/slurm.conf"

stop_daemon() {
  local pidfile=$1 pid
  [ -s "$pidfile" ] || return 0
  pid=$(cat "$pidfile")
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.2
  done
  kill -9 "$pid" 2>/dev/null || true
}
cleanup() {
  local status=$?
  if [ $status -ne 0 ] && [ $status -ne $SKIP ]; then
    for log in "$T"/log/*.log "$T"/bake/big-logs/*.log "$T"/broken/big-logs/*.log; do
      [ -f "$log" ] && { echo "--- $log"; tail -n 20 "$log"; }
    done
  fi
  [ -n "${WATCHDOG:-}" ] && kill "$WATCHDOG" 2>/dev/null
  [ -s "$T/run/slurmctld.pid" ] && scancel --quiet --user="$(id -un)" 2>/dev/null
  stop_daemon "$T/run/slurmd.pid"
  stop_daemon "$T/run/slurmctld.pid"
  stop_daemon "$T/run/munged.pid"
  rm -rf "$T"
  exit $status
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'fail "still running after $LIMIT_SECONDS s"' TERM
(
  trap 'kill $! 2>/dev/null; exit 0' TERM
  sleep "$LIMIT_SECONDS" &
  wait $!
  kill -TERM $$
) &
WATCHDOG=$!

# A port nothing listens on, told by the kernel's table of TCP sockets.
taken_ports() {
  local table address
  for table in /proc/net/tcp /proc/net/tcp6; do
    [ -r "$table" ] || continue
    while read -r _ address _; do
      [ "$address" = local_address ] || echo $((16#${address##*:}))
    done <"$table"
  done
}
free_port() {
  local p
  while :; do
    p=$((20000 + RANDOM % 30000))
    taken_ports | grep -qx "$p" || { echo "$p"; return; }
  done
}

mkdir -p "$T"/{etc,run,log,state,spool,munge}
# munged serves its socket only from a folder that everyone may enter.
chmod 0755 "$T" "$T/munge"
mungekey --create --keyfile="$T/munge/munge.key"
chmod 0400 "$T/munge/munge.key"
munged --socket="$T/munge/socket" --key-file="$T/munge/munge.key" --pid-file="$T/run/munged.pid" \
  --log-file="$T/log/munged.log" --seed-file="$T/munge/seed" ||
  fail "munged does not start (see above)"

HOST=$(hostname -s)
USER_NAME=$(id -un)
CTLD_PORT=$(free_port)
SLURMD_PORT=$(free_port)
while [ "$SLURMD_PORT" = "$CTLD_PORT" ]; do SLURMD_PORT=$(free_port); done
cat >"$SLURM_CONF" <<CONF
ClusterName=skelvanetest
SlurmctldHost=$HOST(127.0.0.1)
SlurmUser=$USER_NAME
SlurmdUser=$USER_NAME
SlurmctldPort=$CTLD_PORT
SlurmdPort=$SLURMD_PORT
AuthType=auth/munge
AuthInfo=socket=$T/munge/socket
CredType=cred/munge
StateSaveLocation=$T/state
SlurmdSpoolDir=$T/spool
SlurmctldPidFile=$T/run/slurmctld.pid
SlurmdPidFile=$T/run/slurmd.pid
SlurmctldLogFile=$T/log/slurmctld.log
SlurmdLogFile=$T/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
MpiDefault=none
ReturnToService=2
MinJobAge=3600
SlurmdParameters=config_overrides
NodeName=$HOST NodeAddr=127.0.0.1 CPUs=2 State=UNKNOWN
PartitionName=bake Nodes=$HOST Default=YES MaxTime=INFINITE State=UP
CONF

slurmctld -i
slurmd -N "$HOST"

# Bounded waits: until the command succeeds, at most SECONDS seconds.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  for _ in $(seq $((seconds * 5))); do
    "$@" && return 0
    sleep 0.2
  done
  fail "$what within $seconds s"
}
node_idle() { [ "$(sinfo -h -o %T 2>/dev/null)" = idle ]; }
wait_for 60 "the node did not come up" node_idle

job_state() { scontrol -o show job "$1" | grep -o 'JobState=[A-Z_]*' | head -n 1 | cut -d= -f2; }
job_ended() {
  case "$(job_state "$1")" in COMPLETED | FAILED | CANCELLED | TIMEOUT | NODE_FAIL | OUT_OF_MEMORY) return 0 ;; esac
  return 1
}

export SKELVANE_THREADS=1
"$PROGRAM" demo --big -o "$T/scene" >/dev/null
SCENE="$T/scene/cylinder.svs"

# 1. The bake, submitted by the program.
submitted=$("$PROGRAM" farm slurm "$SCENE" --frames 0-39 --per-task 10 --partition bake --time 10:00 \
  -o "$T/bake/big.obj" --submit)
echo "$submitted"
check_job=$(echo "$submitted" | sed -n 's/.* and its check job \([0-9]*\);.*/\1/p')
[ -n "$check_job" ] || fail "no check job in: $submitted"
wait_for 240 "the bake's check job did not end" job_ended "$check_job"
[ "$(job_state "$check_job")" = COMPLETED ] || fail "the check job ended $(job_state "$check_job")"

mkdir "$T/single"
"$PROGRAM" deform "$SCENE" --frames 0-39 -o "$T/single/big.obj" >/dev/null
count=0
for f in "$T"/single/*.obj; do
  name=$(basename "$f")
  cmp "$f" "$T/bake/$name" || fail "$name differs from the local run's"
  sum=$(sha256sum "$f" | cut -d' ' -f1)
  size=$(stat -c %s "$f")
  grep -A 4 "\"file\": \"$name\"" "$T/bake/big.manifest.json" | grep -q "\"size\": $size" ||
    fail "the manifest has not the size $size of $name"
  grep -A 4 "\"file\": \"$name\"" "$T/bake/big.manifest.json" | grep -q "\"sha256\": \"$sum\"" ||
    fail "the manifest has not the checksum of $name"
  count=$((count + 1))
done
[ "$count" = 40 ] || fail "the local run wrote $count files, not 40"
grep -q '"count": 40' "$T/bake/big.manifest.json" || fail "the manifest does not count 40 files"
extra=$(cd "$T/bake" && ls -A | grep -v -e '^big_00[0-3][0-9]\.obj$' -e '^big\.manifest\.json$' -e '^big\.slurm$' \
  -e '^big-check\.slurm$' -e '^big-logs$' || true)
[ -z "$extra" ] || fail "the bake left more in its folder: $extra"
rm -rf "$T/single" "$T/bake"/*.obj
echo "bake: 40 frames in 4 tasks equal the local run; the manifest lists them"

# 2. A bake whose scene is damaged half-way: tasks 0 and 1 run, tasks 2 and 3 then fail.
cp "$SCENE" "$T/scene/broken.svs"
"$PROGRAM" farm slurm "$T/scene/broken.svs" --frames 0-39 --per-task 10 -o "$T/broken/big.obj" >/dev/null
array=$(sbatch --parsable --hold "$T/broken/big.slurm")
array=${array%%;*}
check=$(sbatch --parsable --hold --dependency=afterany:"$array" "$T/broken/big-check.slurm" "$array")
scontrol release "${array}_0" "${array}_1"
wait_for 120 "task 0 did not end" job_ended "${array}_0"
wait_for 120 "task 1 did not end" job_ended "${array}_1"
cp "$T/scene/broken.svs" "$T/scene/kept.svs"
head -c 100 "$T/scene/kept.svs" >"$T/scene/broken.svs"
scontrol release "${array}_2" "${array}_3"
wait_for 120 "task 2 did not end" job_ended "${array}_2"
wait_for 120 "task 3 did not end" job_ended "${array}_3"
for k in 2 3; do
  [ "$(job_state "${array}_$k")" = FAILED ] || fail "task $k on the damaged scene ended $(job_state "${array}_$k")"
done
# The check reads the scene for the nodes' names: give it back.
mv "$T/scene/kept.svs" "$T/scene/broken.svs"
scontrol release "$check"
wait_for 120 "the damaged bake's check job did not end" job_ended "$check"
[ "$(job_state "$check")" = FAILED ] || fail "the check of the damaged bake ended $(job_state "$check")"
grep -q "frames 20 to 39 of 0-39 are missing" "$T/broken/big-logs/check-$array.log" ||
  fail "the check did not name the missing frames: $(cat "$T/broken/big-logs/check-$array.log")"
[ ! -e "$T/broken/big.manifest.json" ] || fail "the damaged bake has a manifest"
echo "damaged bake: the check names frames 20 to 39 and fails"
