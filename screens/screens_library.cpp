// The entry screens library before its first screen.
