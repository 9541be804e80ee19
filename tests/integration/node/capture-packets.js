// Sends one packet of each client operation through node-simconnect, an independent client,
// so the library's packets can be compared with its packets byte for byte.
// Usage: node capture-packets.js <port> [protocol]; the protocol is FSX SP1's (3) unless given.
// From protocol 5 the input-event mapping is node-simconnect's Ex1 form, the one it names in
// place of the old call there. The listener ends the run by closing the connection.
// The calls and their arguments must stay in step with the list in the C++ conformance test.
'use strict';

const {
    open,
    Protocol,
    SimConnectConstants,
    SimConnectDataType,
    SimConnectPeriod,
    DataRequestFlag,
    TextType,
    InitPosition,
} = require('node-simconnect');

const port = Number(process.argv[2]);
const protocol = process.argv.length > 3 ? Number(process.argv[3]) : Protocol.FSX_SP1;
if (!Number.isInteger(port) || port <= 0 || !(protocol in Protocol)) {
    console.error('usage: node capture-packets.js <port> [protocol]');
    process.exit(2);
}

// A listener that never closes must not leave this process behind.
setTimeout(() => {
    console.error('capture-packets: the listener did not close the connection');
    process.exit(3);
}, 15000).unref();

function issueCalls(handle) {
    handle.addToDataDefinition(2, 'GROUND VELOCITY', 'Knots', SimConnectDataType.FLOAT64, 0.5, 7);
    handle.addToDataDefinition(0, 'Initial Position', null, SimConnectDataType.INITPOSITION);
    handle.requestDataOnSimObject(1, 2, SimConnectConstants.OBJECT_ID_USER,
                                  SimConnectPeriod.VISUAL_FRAME,
                                  DataRequestFlag.DATA_REQUEST_FLAG_CHANGED, 3, 4, 5);
    const position = new InitPosition();
    position.latitude = 37.4602;
    position.longitude = 126.4407;
    position.altitude = 2540.5;
    position.pitch = -0.25;
    position.bank = 1.5;
    position.heading = 332.75;
    position.onGround = false;
    position.airspeed = 160;
    handle.setDataOnSimObject(0, SimConnectConstants.OBJECT_ID_USER, [position]);
    handle.mapClientEventToSimEvent(1, 'My.CTRLSHIFTA');
    if (protocol >= Protocol.KittyHawk) {
        handle.mapInputEventToClientEventEx1(6, 'ctrl+shift+A', 1, 11, 12, 13, true);
    } else {
        handle.mapInputEventToClientEvent(6, 'ctrl+shift+A', 1, 11, 12, 13, true);
    }
    handle.setInputGroupState(6, true);
    handle.addClientEventToNotificationGroup(6, 1, true);
    handle.text(TextType.SCROLL_WHITE, 45.0, 2, 'Perfect! Great! Okay');
    handle.weatherSetModeGlobal();
    handle.weatherSetObservation(1, 'GLOB 0000Z 00000KT 10SM SKC 20/10 A2992');
}

open('Vrek1', protocol, {host: '127.0.0.1', port})
    .then(({handle}) => {
        handle.on('close', () => process.exit(0));
        handle.on('error', () => process.exit(0));
        issueCalls(handle);
    })
    .catch((error) => {
        console.error(`capture-packets: open failed: ${error.message}`);
        process.exit(1);
    });
