// Conformance of vrek-sim with an independent client of the protocol (node-simconnect).
// Usage: node conformance-sim.js <port> <protocol>
// VREK_EXPECTED_STATE holds the JSON object of FlightSample values the test has set with the
// simulator's `state` command. From protocol 5 the hot key is mapped with the Ex1 form that
// node-simconnect names in place of the old call there. Ends with one on-screen text and the
// two weather calls, for the test to see what the simulator made of them. Prints one JSON
// object per line; exits 0 when every check held.
'use strict';

const {
    open,
    Protocol,
    SimConnectConstants,
    SimConnectDataType,
    SimConnectPeriod,
    InitPosition,
    TextType,
} = require('node-simconnect');

const FLIGHT_SAMPLE = [
    ['GROUND VELOCITY', 'Knots'],
    ['PLANE ALT ABOVE GROUND', 'Feet'],
    ['PLANE PITCH DEGREES', 'Degrees'],
    ['PLANE BANK DEGREES', 'Degrees'],
    ['PLANE HEADING DEGREES MAGNETIC', 'Degrees'],
    ['SIM ON GROUND', 'Bool'],
    ['AIRSPEED INDICATED', 'Knots'],
    ['VERTICAL SPEED', 'Feet/minute'],
    ['GPS GROUND MAGNETIC TRACK', 'Degrees'],
];
const DEF_INIT_POSITION = 0;
const DEF_POSITION = 1;
const DEF_FLIGHT = 2;
const REQ_POSITION = 0;
const REQ_FLIGHT = 1;
const EVT_CTRLSHIFTA = 1;
const EVT_TEXT = 2;
const INPUT_GROUP = 0;
const NOTIFY_GROUP = 3;
const MEASURE_MS = 2000;
const MIN_RATE = 50;
const PLACEMENT = {
    latitude: 37.4625,
    longitude: 126.4392,
    altitude: 1270.5,
    pitch: -2.5,
    bank: 1.25,
    heading: 334.0,
    onGround: false,
    airspeed: 160,
};

function report(obj) {
    process.stdout.write(JSON.stringify(obj) + '\n');
}

function fail(message) {
    report({ fail: message });
    process.exit(1);
}

// Resolves with the first value `pick` returns for an event of `name`, or fails after `ms`.
function waitFor(handle, name, ms, pick) {
    return new Promise((resolve) => {
        const timer = setTimeout(() => fail(`no ${name} within ${ms} ms`), ms);
        const listener = (msg) => {
            const value = pick(msg);
            if (value !== undefined) {
                clearTimeout(timer);
                handle.removeListener(name, listener);
                resolve(value);
            }
        };
        handle.on(name, listener);
    });
}

function readFlightSample(data) {
    return FLIGHT_SAMPLE.map(() => data.readFloat64());
}

// Waits until the samples carry the expected values, then counts them for MEASURE_MS; every
// sample of the window must carry them too.
async function measureSamples(handle, expected) {
    const want = FLIGHT_SAMPLE.map(([name]) => expected[name]);
    const matches = (values) => values.every((v, i) => v === want[i]);
    let first = null;
    let last = null;
    let count = 0;
    await waitFor(handle, 'simObjectData', 5000 + MEASURE_MS, (msg) => {
        if (msg.requestID !== REQ_FLIGHT) {
            return undefined;
        }
        const values = readFlightSample(msg.data);
        const now = process.hrtime.bigint();
        if (first === null) {
            if (matches(values)) {
                first = now;
            }
            return undefined;
        }
        if (!matches(values)) {
            fail(`sample ${JSON.stringify(values)} differs from ${JSON.stringify(want)}`);
        }
        count += 1;
        last = now;
        return Number(now - first) / 1e6 >= MEASURE_MS ? true : undefined;
    });
    const seconds = Number(last - first) / 1e9;
    const rate = count / seconds;
    report({ samples: count, seconds, rate });
    if (rate < MIN_RATE) {
        fail(`${rate.toFixed(1)} samples a second, fewer than ${MIN_RATE}`);
    }
}

async function hotKey(handle, protocol) {
    handle.mapClientEventToSimEvent(EVT_CTRLSHIFTA, 'My.CTRLSHIFTA');
    handle.addClientEventToNotificationGroup(NOTIFY_GROUP, EVT_CTRLSHIFTA, false);
    if (protocol >= Protocol.KittyHawk) {
        handle.mapInputEventToClientEventEx1(INPUT_GROUP, 'ctrl+shift+A', EVT_CTRLSHIFTA);
    } else {
        handle.mapInputEventToClientEvent(INPUT_GROUP, 'ctrl+shift+A', EVT_CTRLSHIFTA);
    }
    handle.setInputGroupState(INPUT_GROUP, true);
    const ev = await waitFor(handle, 'event', 10000, (msg) =>
        msg.clientEventId === EVT_CTRLSHIFTA ? msg : undefined);
    report({ event: ev.clientEventId, group: ev.groupID });
    if (ev.groupID !== NOTIFY_GROUP) {
        fail(`hot key came in group ${ev.groupID}, not ${NOTIFY_GROUP}`);
    }
}

// Writes the placement, then reads the position back to see that the aircraft moved.
async function placement(handle) {
    const pos = new InitPosition();
    Object.assign(pos, PLACEMENT);
    handle.addToDataDefinition(DEF_INIT_POSITION, 'Initial Position', null,
        SimConnectDataType.INITPOSITION);
    handle.setDataOnSimObject(DEF_INIT_POSITION, SimConnectConstants.OBJECT_ID_USER, [pos]);
    report({ placed: PLACEMENT });

    handle.addToDataDefinition(DEF_POSITION, 'PLANE LATITUDE', 'Degrees');
    handle.addToDataDefinition(DEF_POSITION, 'PLANE LONGITUDE', 'Degrees');
    handle.addToDataDefinition(DEF_POSITION, 'PLANE ALTITUDE', 'Feet');
    handle.requestDataOnSimObject(REQ_POSITION, DEF_POSITION, SimConnectConstants.OBJECT_ID_USER,
        SimConnectPeriod.ONCE);
    const position = await waitFor(handle, 'simObjectData', 5000, (msg) =>
        msg.requestID === REQ_POSITION
            ? [msg.data.readFloat64(), msg.data.readFloat64(), msg.data.readFloat64()]
            : undefined);
    report({ position });
    const want = [PLACEMENT.latitude, PLACEMENT.longitude, PLACEMENT.altitude];
    if (!position.every((v, i) => v === want[i])) {
        fail(`aircraft at ${JSON.stringify(position)}, placed at ${JSON.stringify(want)}`);
    }
}

async function main() {
    const port = Number(process.argv[2]);
    const protocol = Number(process.argv[3]);
    const expected = JSON.parse(process.env.VREK_EXPECTED_STATE || 'null');
    if (!port || !protocol || !expected) {
        fail('usage: VREK_EXPECTED_STATE=<json> node conformance-sim.js <port> <protocol>');
    }
    const { recvOpen, handle } = await open('vrek-conformance', protocol,
        { host: '127.0.0.1', port });
    const o = recvOpen;
    report({
        opened: o.applicationName,
        protocol,
        application: [o.applicationVersionMajor, o.applicationVersionMinor,
            o.applicationBuildMajor, o.applicationBuildMinor].join('.'),
        simconnect: [o.simConnectVersionMajor, o.simConnectVersionMinor, o.simConnectBuildMajor,
            o.simConnectBuildMinor].join('.'),
    });
    handle.on('exception', (ex) => fail(`exception ${ex.exception} for send id ${ex.sendId}`));

    FLIGHT_SAMPLE.forEach(([name, unit]) =>
        handle.addToDataDefinition(DEF_FLIGHT, name, unit, SimConnectDataType.FLOAT64));
    handle.requestDataOnSimObject(REQ_FLIGHT, DEF_FLIGHT, SimConnectConstants.OBJECT_ID_USER,
        SimConnectPeriod.VISUAL_FRAME);
    await measureSamples(handle, expected);
    await hotKey(handle, protocol);
    await placement(handle);
    handle.text(TextType.SCROLL_WHITE, 5.0, EVT_TEXT, 'Perfect!');
    handle.weatherSetModeGlobal();
    handle.weatherSetObservation(1, 'GLOB 0000Z 27015KT 10SM SKC 15/05 A2992');
    // One more answer, so the simulator has taken those calls before the connection ends.
    handle.requestDataOnSimObject(REQ_POSITION, DEF_POSITION, SimConnectConstants.OBJECT_ID_USER,
        SimConnectPeriod.ONCE);
    await waitFor(handle, 'simObjectData', 5000, (msg) =>
        msg.requestID === REQ_POSITION ? true : undefined);
    report({ done: true });
    handle.close();
    process.exit(0);
}

main().catch((err) => fail(String(err && err.stack ? err.stack : err)));
